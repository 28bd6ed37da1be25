// The browser player: the engine module on the page's clock, drawn on a
// canvas at a whole-number zoom, with the message box as an overlay.
"use strict";

(function () {
  var PLAY_WIDTH = 341, PLAY_HEIGHT = 224, CELL = 32, GRID_COLUMNS = 40;
  var INFLATE_LIMIT = 16 * 1024 * 1024;
  var FOLDER = "/stages/";
  var FACE_HAPPY = 1, FACE_DYING = 99, FACE_CONTINUE = 100;
  var ACCEPTED = 0, DECLINED = 1, TIMED_OUT = 2;
  // The view array of the module (PlayView in PlimoWeb.cpp).
  var V = {picture: 0, mineX: 1, mineY: 2, stageX: 3, stageY: 4, stageVisible: 5, stageWidth: 6,
           stageHeight: 7, back: 8, foodVisible: 9, foodX: 14, foodY: 19, size: 24};
  // KeyboardEvent.key -> the key codes of the engine's scripts.
  var KEYS = {ArrowLeft: 37, ArrowRight: 39, ArrowUp: 38, ArrowDown: 40, " ": 32, Enter: 13};

  function byId(id) { return document.getElementById(id); }
  var screen = byId("screen"), context = screen.getContext("2d");
  var art = JSON.parse(byId("plimo-art").textContent);
  var shipped = JSON.parse(byId("plimo-sets").textContent);

  var engine = null, wasi = null;
  var files = {};            // the stage folder the engine sees
  var current = null;        // the set being played: {name, bytes}; null: the sample set
  var waiting = [];          // what runs once no message waits
  var clockStart = 0, zoom = 1, countdown = null;
  var sprites = [], tiles = {}, stage = document.createElement("canvas"), drawn = null;

  function base64Bytes(text) {
    var binary = atob(text), bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function picture(url) {
    var image = new Image();
    image.src = url;
    return image;
  }

  function notice(text) {
    var box = byId("notice");
    box.textContent = text || "";
    box.hidden = !text;
  }

  // --- Sets carried in text: base64url of raw DEFLATE ----------------------------

  function base64UrlBytes(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
    var padded = text.replace(/-/g, "+").replace(/_/g, "/");
    while (padded.length % 4) padded += "=";
    return base64Bytes(padded);
  }

  function bytesToBase64Url(bytes) {
    var binary = "";
    for (var i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  // Inflates raw DEFLATE, refusing more than INFLATE_LIMIT bytes.
  function inflateRaw(bytes) {
    var reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader();
    var chunks = [], total = 0;
    function next() {
      return reader.read().then(function (part) {
        if (part.done) {
          var out = new Uint8Array(total), at = 0;
          chunks.forEach(function (c) { out.set(c, at); at += c.length; });
          return out;
        }
        total += part.value.length;
        if (total > INFLATE_LIMIT) {
          reader.cancel();
          throw new RangeError("too large");
        }
        chunks.push(part.value);
        return next();
      });
    }
    return next();
  }

  function deflateRaw(bytes) {
    return new Response(new Blob([bytes]).stream().pipeThrough(new CompressionStream("deflate-raw")))
      .arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
  }

  // The set of a "set=DATA" text; rejects with the message to show.
  function unpackSet(data) {
    var packed = base64UrlBytes(data);
    if (packed === null) return Promise.reject(new Error("アドレスのステージセットが base64url ではありません。"));
    return inflateRaw(packed).catch(function (e) {
      throw new Error(e instanceof RangeError
        ? "アドレスのステージセットが大きすぎます(展開すると 16 MB を超えます)。"
        : "アドレスのステージセットが DEFLATE で圧縮されたデータではありません。");
    });
  }

  // --- The engine -----------------------------------------------------------------

  function startGame() {
    engine.newGame((Math.random() * 0x100000000) >>> 0, 0, 0, FOLDER);
    clockStart = performance.now();
    drawn = null;
  }

  // Runs `action` now, or once the message shown has been answered.
  function whenFree(action) {
    if (engine && !engine.exports.plimo_message_pending()) action();
    else waiting.push(action);
  }

  // Plays the set `bytes` under `name`; a set the reader refuses is reported
  // and the set being played stays.
  function playSet(name, bytes) {
    whenFree(function () {
      var path = FOLDER + name, before = files[path];
      files[path] = bytes;
      engine.open(path);
      var error = engine.error();
      if (error) {
        if (before) files[path] = before;
        else delete files[path];
        notice(error);
        return;
      }
      notice("");
      current = {name: name, bytes: bytes};
    });
  }

  function answer(kind) {
    if (!engine || !engine.exports.plimo_message_pending()) return;
    if (countdown) clearInterval(countdown);
    countdown = null;
    engine.exports.plimo_answer(kind);
    showMessage();
    while (waiting.length && !engine.exports.plimo_message_pending()) waiting.shift()();
  }

  function showMessage() {
    var pending = engine.exports.plimo_message_pending() === 1;
    var box = byId("message");
    if (!pending) {
      box.hidden = true;
      return;
    }
    if (!box.hidden) return;
    var face = engine.exports.plimo_message_face();
    var text = engine.messageText();
    var names = ["Standing", "Happy", "Dying"];
    var sprite = face === FACE_HAPPY ? 1 : face === FACE_DYING || face === FACE_CONTINUE ? 2 : 0;
    var faceContext = byId("face").getContext("2d");
    faceContext.clearRect(0, 0, CELL, CELL);
    faceContext.drawImage(sprites[spriteIndex[names[sprite]]], 0, 0);
    byId("message-text").textContent = face === FACE_CONTINUE ? "Continue? 10" : text;
    box.hidden = false;
    if (face === FACE_CONTINUE) {
      var left = 10;
      countdown = setInterval(function () {
        left -= 1;
        byId("message-text").textContent = "Continue? " + left;
        if (left === 0) answer(TIMED_OUT);
      }, 1000);
    }
  }

  // --- Drawing --------------------------------------------------------------------

  var spriteIndex = {};

  function fitZoom() {
    var header = document.querySelector("header").offsetHeight + 16;
    var touch = byId("touch").hidden ? 0 : byId("touch").offsetHeight;
    zoom = Math.max(1, Math.floor(Math.min(window.innerWidth / PLAY_WIDTH,
                                           (window.innerHeight - header - touch) / PLAY_HEIGHT)));
    screen.width = PLAY_WIDTH * zoom;
    screen.height = PLAY_HEIGHT * zoom;
    drawn = null;
  }

  function colour(value) {
    return "rgb(" + (value & 255) + "," + ((value >> 8) & 255) + "," + ((value >> 16) & 255) + ")";
  }

  function tilePicture() {
    var path = engine.string(engine.exports.plimo_tile_bitmap()) || "";
    var name = path.slice(path.lastIndexOf("/") + 1).toLowerCase().replace(/\.bmp$/, "");
    return tiles[name] || tiles.builtin;
  }

  // The stage picture: each cell a block copy of its tile, black where the
  // tile picture has none.
  function drawStage(view, cells, tilesImage) {
    stage.width = Math.max(view[V.stageWidth], 0);
    stage.height = Math.max(view[V.stageHeight], 0);
    var c = stage.getContext("2d");
    c.fillStyle = "#000";
    c.fillRect(0, 0, stage.width, stage.height);
    for (var row = 0; row * CELL < stage.height; ++row) {
      for (var column = 0; column * CELL < stage.width && column < GRID_COLUMNS; ++column) {
        var tile = cells[row * GRID_COLUMNS + column];
        if ((tile + 1) * CELL <= tilesImage.width) {
          c.drawImage(tilesImage, tile * CELL, 0, CELL, CELL, column * CELL, row * CELL, CELL, CELL);
        }
      }
    }
  }

  function sameCells(a, b) {
    for (var i = 0; i < b.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function draw() {
    var view = new Int32Array(engine.memory.buffer, engine.exports.plimo_view(), V.size);
    var cells = new Uint8Array(engine.memory.buffer, engine.exports.plimo_tiles(), GRID_COLUMNS * 42);
    var tilesImage = tilePicture();
    if (!drawn || drawn.tiles !== tilesImage || !tilesImage.complete || drawn.width !== view[V.stageWidth] ||
        drawn.height !== view[V.stageHeight] || !sameCells(drawn.cells, cells)) {
      drawStage(view, cells, tilesImage);
      drawn = {tiles: tilesImage, width: view[V.stageWidth], height: view[V.stageHeight], cells: cells.slice()};
    }
    context.imageSmoothingEnabled = false;
    context.setTransform(zoom, 0, 0, zoom, 0, 0);
    context.fillStyle = colour(view[V.back]);
    context.fillRect(0, 0, PLAY_WIDTH, PLAY_HEIGHT);
    if (view[V.stageVisible]) {
      var x = view[V.stageX], y = view[V.stageY];
      context.save();
      context.beginPath();
      context.rect(x, y, stage.width, stage.height);
      context.clip();
      if (stage.width && stage.height) context.drawImage(stage, x, y);
      for (var i = 0; i < 5; ++i) {
        if (view[V.foodVisible + i]) context.drawImage(sprites[spriteIndex.Food], x + view[V.foodX + i], y + view[V.foodY + i]);
      }
      context.drawImage(sprites[view[V.picture]], x + view[V.mineX], y + view[V.mineY]);
      context.restore();
    }
    var caption = engine.caption();
    if (byId("caption").textContent !== caption) {
      byId("caption").textContent = caption;
      document.title = caption;
    }
  }

  // The page's speed, read by the benchmarks: when the first frame was drawn
  // (ms since the page began to load) and how long the last frames took to draw.
  var figures = window.plimoFigures = {firstFrame: null, drawMs: []};

  function frame() {
    if (!engine.exports.plimo_message_pending()) engine.exports.plimo_run_due(performance.now() - clockStart);
    showMessage();
    var start = performance.now();
    draw();
    var end = performance.now();
    if (figures.firstFrame === null) figures.firstFrame = end;
    figures.drawMs.push(end - start);
    if (figures.drawMs.length > 120) figures.drawMs.shift();
    requestAnimationFrame(frame);
  }

  // --- Input ------------------------------------------------------------------------

  function onKey(event) {
    var down = event.type === "keydown";
    if (!engine) return;
    if (engine.exports.plimo_message_pending()) {
      if (!down) return;
      if (event.key === "Enter" || event.key === " ") answer(ACCEPTED);
      else if (event.key === "Escape") answer(DECLINED);
      else return;
      event.preventDefault();
      return;
    }
    if (down && event.key === "F2") {
      engine.exports.plimo_start();
    } else if (down && event.ctrlKey && (event.key === "p" || event.key === "P")) {
      engine.exports.plimo_pause();
    } else if (KEYS[event.key] !== undefined && !event.ctrlKey && !event.altKey && !event.metaKey) {
      if (!(down && event.repeat)) engine.exports.plimo_key(down ? 1 : 0, KEYS[event.key]);
    } else {
      return;
    }
    event.preventDefault();
  }

  function readFile(file) {
    file.arrayBuffer().then(function (buffer) { playSet(file.name, new Uint8Array(buffer)); });
  }

  function copyLink() {
    var base = location.href.replace(/#.*$/, "");
    var made = current ? deflateRaw(current.bytes).then(function (packed) { return base + "#set=" + bytesToBase64Url(packed); })
                       : Promise.resolve(base);
    made.then(function (address) {
      return navigator.clipboard.writeText(address).then(function () {
        notice("");
      }, function () {
        notice("コピーできませんでした。このアドレスをコピーしてください:\n" + address);
      });
    });
  }

  function wire() {
    document.addEventListener("keydown", onKey);
    document.addEventListener("keyup", onKey);
    byId("message").addEventListener("mousedown", function (e) { answer(e.button === 0 ? ACCEPTED : DECLINED); });
    byId("message").addEventListener("contextmenu", function (e) { e.preventDefault(); });
    byId("restart").addEventListener("click", function () { whenFree(function () { engine.exports.plimo_start(); }); });
    byId("pause").addEventListener("click", function () { whenFree(function () { engine.exports.plimo_pause(); }); });
    byId("open").addEventListener("click", function () { byId("file").click(); });
    byId("file").addEventListener("change", function () { if (this.files[0]) readFile(this.files[0]); });
    byId("copy-link").addEventListener("click", copyLink);
    byId("help-button").addEventListener("click", function () { byId("help").showModal(); });
    byId("sets").addEventListener("change", function () {
      var chosen = this.value;
      if (!chosen) {
        current = null;
        startGame();
        return;
      }
      shipped.forEach(function (set) { if (set.name === chosen) playSet(set.name, base64Bytes(set.data)); });
    });
    document.addEventListener("dragover", function (e) { e.preventDefault(); });
    document.addEventListener("drop", function (e) {
      e.preventDefault();
      if (e.dataTransfer.files[0]) readFile(e.dataTransfer.files[0]);
    });
    Array.prototype.forEach.call(document.querySelectorAll("#touch button"), function (button) {
      var code = Number(button.dataset.code);
      button.addEventListener("pointerdown", function (e) { e.preventDefault(); if (engine) engine.exports.plimo_key(1, code); });
      ["pointerup", "pointercancel", "pointerleave"].forEach(function (type) {
        button.addEventListener(type, function () { if (engine) engine.exports.plimo_key(0, code); });
      });
    });
    // The keys belong to the game, not to the last control used.
    Array.prototype.forEach.call(document.querySelectorAll("nav button, nav select"), function (control) {
      control.addEventListener(control.tagName === "SELECT" ? "change" : "click", function () { control.blur(); });
    });
    byId("touch").hidden = !window.matchMedia("(pointer: coarse)").matches;
    window.addEventListener("resize", fitZoom);
  }

  // The set of the address's "#set=DATA", if it has one.
  function playAddressSet() {
    var address = /^#set=(.*)$/.exec(location.hash);
    if (!address) return false;
    unpackSet(address[1]).then(function (set) { playSet("link.stg", set); }, function (e) { notice(e.message); });
    return true;
  }

  function boot() {
    art.sprites.forEach(function (url) { sprites.push(picture(url)); });
    art.names.forEach(function (name, i) { spriteIndex[name] = i; });
    Object.keys(art.tiles).forEach(function (name) { tiles[name] = picture(art.tiles[name]); });
    shipped.forEach(function (set) {
      if (set.hidden) return;
      files[FOLDER + set.bitmap] = new Uint8Array(0);  // the tile picture beside the set
      var option = document.createElement("option");
      option.value = option.textContent = set.name;
      byId("sets").appendChild(option);
    });
    wire();
    fitZoom();

    wasi = new PlimoWasi(files);
    var bytes = base64Bytes(byId("plimo-wasm").textContent);
    PlimoEngine.load(bytes, wasi.imports(), function (instance) {
      wasi.memory = instance.exports.memory;
      instance.exports._initialize();
    }).then(function (loaded) {
      engine = loaded;
      startGame();
      var holder = byId("plimo-set");
      if (!playAddressSet() && holder.textContent.trim()) {
        unpackSet(holder.textContent.trim()).then(function (set) {
          playSet(holder.dataset.name || "set.stg", set);
        }, function (e) { notice(e.message); });
      }
      window.addEventListener("hashchange", playAddressSet);
      requestAnimationFrame(frame);
    }, function (e) {
      notice("このブラウザではゲームを動かせません: " + e.message);
    });
  }

  boot();
})();
