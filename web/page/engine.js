// The engine module seen from JavaScript: strings in and out, the play
// state and the play field's drawing. `imports` are the WASI functions
// (PlimoWasi in the page; node's own WASI in the tests).
"use strict";

var PlimoEngine = (function () {
  var encoder = new TextEncoder(), decoder = new TextDecoder();
  var STATE_FIELDS = ["mode", "stage", "action", "x", "y", "vs", "hs", "cx", "cy", "lives", "left", "total"];

  function Engine(instance) {
    this.exports = instance.exports;
    this.memory = instance.exports.memory;
  }

  // Instantiates the module; `setUp(instance)` runs before its start-up
  // (WASI's initialize).
  Engine.load = function (bytes, imports, setUp) {
    return WebAssembly.instantiate(bytes, imports).then(function (result) {
      setUp(result.instance);
      return new Engine(result.instance);
    });
  };

  Engine.prototype.withString = function (text, use) {
    var bytes = encoder.encode(text);
    var pointer = this.exports.plimo_alloc(bytes.length + 1);
    var target = new Uint8Array(this.memory.buffer, pointer, bytes.length + 1);
    target.set(bytes);
    target[bytes.length] = 0;
    try { return use(pointer); } finally { this.exports.plimo_free(pointer); }
  };

  Engine.prototype.string = function (pointer) {
    if (!pointer) return null;
    var bytes = new Uint8Array(this.memory.buffer, pointer);
    var end = bytes.indexOf(0);
    return decoder.decode(bytes.subarray(0, end));
  };

  Engine.prototype.newGame = function (seed, total, flags, stageFolder) {
    var e = this.exports;
    this.withString(stageFolder || "/", function (folder) { e.plimo_new(seed >>> 0, total, flags, folder); });
  };
  Engine.prototype.open = function (path) {
    var e = this.exports;
    this.withString(path, function (p) { e.plimo_open(p); });
  };
  // A plimo-sim script on the game, with the stage file `path` ("" for none).
  Engine.prototype.script = function (text, end, path) {
    var e = this.exports, self = this;
    return this.withString(text, function (t) {
      return self.withString(path || "", function (p) { return e.plimo_script(t, end, p) === 1; });
    });
  };
  Engine.prototype.state = function () {
    var state = {};
    for (var i = 0; i < STATE_FIELDS.length; ++i) state[STATE_FIELDS[i]] = this.exports.plimo_state(i);
    state.pic = this.string(this.exports.plimo_picture_name());
    state.caption = this.caption();
    return state;
  };
  Engine.prototype.caption = function () { return this.string(this.exports.plimo_caption()); };
  Engine.prototype.error = function () { return this.string(this.exports.plimo_error()); };
  Engine.prototype.messageText = function () { return this.string(this.exports.plimo_message_text()); };
  Engine.prototype.sjisToUtf8 = function (bytes) {
    var pointer = this.exports.plimo_alloc(bytes.length);
    new Uint8Array(this.memory.buffer, pointer, bytes.length).set(bytes);
    try { return this.string(this.exports.plimo_sjis_to_utf8(pointer, bytes.length)); }
    finally { this.exports.plimo_free(pointer); }
  };

  Engine.STATE_FIELDS = STATE_FIELDS;
  return Engine;
})();

if (typeof module !== "undefined") module.exports = PlimoEngine;
