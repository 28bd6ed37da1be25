// The game as the page calls it: each call hands the engine module what
// the player did with the page's clock (performance.now()). The module keeps
// the game's clock, the held keys and buttons, the bindings, the message's
// countdown and every rule; nothing here decides anything.
"use strict";

var PlimoGame = (function () {
  function now() { return performance.now(); }

  function Game(engine) {
    this.engine = engine;
    this.e = engine.exports;
  }

  Game.prototype.newGame = function (seed, total, flags, folder) {
    var e = this.e;
    this.engine.withString(folder, function (f) { e.plimo_new_at(seed >>> 0, total, flags, f, now()); });
  };
  Game.prototype.run = function () { this.e.plimo_run(now()); };
  // A key of a KeyboardEvent: true when the game took it.
  Game.prototype.key = function (event) {
    var e = this.e, code = this.keyCode(event);
    if (!code) return false;
    var modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.metaKey ? 4 : 0);
    return e.plimo_key_input(event.type === "keydown" ? 1 : 0, code, modifiers, event.repeat ? 1 : 0, now()) === 1;
  };
  Game.prototype.keyCode = function (event) {
    var engine = this.engine;
    return engine.withString(event.key || "", function (key) {
      return engine.withString(event.code || "", function (code) { return engine.exports.plimo_key_code(key, code); });
    });
  };
  // A pad of the Gamepad API as it is now.
  Game.prototype.pad = function (pad) {
    var buttons = 0;
    for (var i = 0; i < 17 && i < pad.buttons.length; ++i) if (pad.buttons[i] && pad.buttons[i].pressed) buttons |= 1 << i;
    this.e.plimo_pad_input(pad.index, buttons >>> 0, pad.axes[0] || 0, pad.axes[1] || 0, now());
  };
  Game.prototype.padPressed = function () { return this.e.plimo_pad_pressed(); };
  Game.prototype.touch = function (action, down) { this.e.plimo_touch_input(action, down ? 1 : 0, now()); };
  Game.prototype.focusLost = function () { this.e.plimo_focus_lost(now()); };
  Game.prototype.holdWindow = function (open) { this.e.plimo_hold_window(open ? 1 : 0, now()); };
  Game.prototype.setWatching = function (watching) { this.e.plimo_set_watching(watching ? 1 : 0, now()); };
  Game.prototype.answer = function (declined) { this.e.plimo_answer_at(declined ? 1 : 0, now()); };
  Game.prototype.menu = function (command, value) { this.e.plimo_menu_at(command, value, now()); };
  Game.prototype.start = function () { this.e.plimo_start_at(now()); };
  Game.prototype.pause = function () { this.e.plimo_pause_at(now()); };
  Game.prototype.open = function (path, shownName) {
    var engine = this.engine;
    engine.withString(path, function (p) {
      engine.withString(shownName, function (s) { engine.exports.plimo_open_at(p, s, now()); });
    });
    return engine.error();
  };
  Game.prototype.messagePending = function () { return this.e.plimo_message_pending() === 1; };
  Game.prototype.messageSerial = function () { return this.e.plimo_message_serial(); };
  Game.prototype.messageShown = function () { return this.engine.string(this.e.plimo_message_shown(now())); };
  Game.prototype.messagePicture = function () { return this.e.plimo_message_picture(); };
  Game.prototype.saveReplay = function () { return this.engine.string(this.e.plimo_save_replay(now())); };
  Game.prototype.recordedAt = function () { return this.engine.string(this.e.plimo_replay_recorded_at()); };
  Game.prototype.caption = function () { return this.engine.caption(); };
  Game.prototype.total = function () { return this.e.plimo_state(11); };
  Game.prototype.ended = function () { return this.e.plimo_ended() === 1; };
  Game.prototype.setTitle = function () { return this.engine.string(this.e.plimo_set_title()); };

  // --- The bindings and the controls dialog's copy of them ---
  Game.prototype.readBindings = function (text) {
    var e = this.e;
    this.engine.withString(text || "", function (t) { e.plimo_bindings_read(t); });
  };
  Game.prototype.bindingsText = function () { return this.engine.string(this.e.plimo_bindings_text()); };
  Game.prototype.controls = function () {
    var engine = this.engine, e = this.e;
    return {
      actions: e.plimo_action_count(), slots: e.plimo_slot_count(), keySlots: e.plimo_key_slot_count(),
      caption: function (action) { return engine.string(e.plimo_action_caption(action)); },
      begin: function () { e.plimo_controls_begin(); },
      slot: function (action, slot) { return engine.string(e.plimo_controls_slot(action, slot)); },
      conflicted: function (action, slot) { return e.plimo_controls_conflicted(action, slot) === 1; },
      takeKey: function (action, slot, code) { return e.plimo_controls_take(action, slot, 1, code) === 1; },
      takePad: function (action, slot, button) { return e.plimo_controls_take(action, slot, 2, button) === 1; },
      clear: function (action, slot) { e.plimo_controls_clear(action, slot); },
      defaults: function () { e.plimo_controls_defaults(); },
      cancelWait: function () { e.plimo_controls_cancel_wait(); },
      note: function () { return engine.string(e.plimo_controls_note()); },
      menuKeys: function () { return engine.string(e.plimo_controls_menu_keys()); },
      accept: function () { return e.plimo_controls_accept() === 1; }
    };
  };

  // --- Language ---
  Game.languageOf = function (engine, languages, choice) {
    return engine.withString(languages, function (l) {
      return engine.withString(choice || "", function (c) { return engine.exports.plimo_language(l, c); });
    }) === 1;
  };
  Game.setLanguage = function (engine, english) { engine.exports.plimo_set_language(english ? 1 : 0); };
  Game.replaySizeRefusal = function (engine, name, size) {
    return engine.withString(name, function (n) { return engine.string(engine.exports.plimo_replay_size_refusal(n, size)); });
  };

  return Game;
})();
