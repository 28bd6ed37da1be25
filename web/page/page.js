// The browser player: the engine module on the page's clock, drawn on a
// canvas at a whole-number zoom, with the message box as an overlay; the
// record kept in the browser's storage, replays saved and watched, keys,
// game pads and touch buttons.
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
  // The menus array of the module (MenuState in PlimoWeb.cpp).
  var M = {speedShown: 0, selectShown: 1, gravityShown: 2, reverseShown: 3, speed: 4, gravity: 5,
           reverse: 6, stageItems: 7, changed: 8, size: 9};
  // The game's keys as the engine's scripts code them.
  var CODE = {Left: 37, Right: 39, Jump: 32, Down: 40, Smile: 13};
  // KeyboardEvent.key -> the action it makes.
  var KEYS = {ArrowLeft: "Left", ArrowRight: "Right", ArrowUp: "Jump", " ": "Jump", ArrowDown: "Down",
              Enter: "Smile"};
  // The standard game pad's buttons by their place (the Gamepad API's
  // order), and the action each makes by default.
  var PAD_BUTTONS = {0: "South", 1: "East", 2: "West", 9: "Start", 12: "DPadUp", 13: "DPadDown",
                     14: "DPadLeft", 15: "DPadRight"};
  var PAD_ACTIONS = {South: "Jump", DPadUp: "Jump", LeftStickUp: "Jump", DPadLeft: "Left",
                     LeftStickLeft: "Left", DPadRight: "Right", LeftStickRight: "Right",
                     DPadDown: "Down", LeftStickDown: "Down", West: "Smile", Start: "Pause"};
  // A stick direction goes down past half way and up below a third.
  var STICK_PRESS = 0.5, STICK_RELEASE = 1 / 3;
  var STORE = {total: "plimo.total", flags: "plimo.flags", hidden: "plimo.hiddenSet"};

  function byId(id) { return document.getElementById(id); }
  var screen = byId("screen"), context = screen.getContext("2d");
  var art = JSON.parse(byId("plimo-art").textContent);
  var shipped = JSON.parse(byId("plimo-sets").textContent);

  var module = null;         // the compiled engine module
  var engine = null;         // the game
  var files = {};            // the stage folder the engine sees
  var current = null;        // the set being played: {name, bytes}; null: the sample set
  var waiting = [];          // what runs once no message waits
  var clockStart = 0, zoom = 1, countdown = null;
  var watching = null;       // a replay being watched: {engine, start, name, pausedAt}
  var sprites = null, tiles = {}, stage = document.createElement("canvas"), drawn = null;
  var spriteIndex = {};

  function base64Bytes(text) {
    var binary = atob(text), bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function notice(text) {
    var box = byId("notice");
    box.textContent = text || "";
    box.hidden = !text;
  }

  // --- The record kept between visits ----------------------------------------------
  // Storage that cannot be used (a browser that refuses it) keeps nothing.

  function stored(key) {
    try { return window.localStorage.getItem(key); } catch (e) { return null; }
  }

  function store(key, value) {
    try { window.localStorage.setItem(key, String(value)); } catch (e) { /* nothing kept */ }
  }

  function storedNumber(key) {
    var value = Number(stored(key));
    return Number.isInteger(value) && value >= 0 ? value : 0;
  }

  var kept = {total: 0, flags: 0};  // the record the game began with, or kept since

  // The record as the engine has it now, kept when it has changed.
  function keepProgress() {
    if (!engine) return;
    var total = engine.exports.plimo_state(11), flags = engine.exports.plimo_progress_flags();
    if (total !== kept.total) store(STORE.total, kept.total = total);
    if (flags !== kept.flags) store(STORE.flags, kept.flags = flags);
    if (engine.exports.plimo_unlock_files_shown() && stored(STORE.hidden) !== "shown") {
      store(STORE.hidden, "shown");
      listSets();
    }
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

  // An engine of its own over the stage folder `folder`.
  function instantiate(folder) {
    var wasi = new PlimoWasi(folder);
    return WebAssembly.instantiate(module, wasi.imports()).then(function (instance) {
      wasi.memory = instance.exports.memory;
      instance.exports._initialize();
      return new PlimoEngine(instance);
    });
  }

  // A new game on the record kept: the program starting anew.
  function startGame() {
    kept = {total: storedNumber(STORE.total), flags: storedNumber(STORE.flags)};
    engine.newGame((Math.random() * 0x100000000) >>> 0, kept.total, kept.flags, FOLDER);
    clockStart = performance.now();
    drawn = null;
    releaseAll();
  }

  // Runs `action` now, or once the message shown has been answered.
  function whenFree(action) {
    if (engine && !engine.exports.plimo_message_pending()) action();
    else waiting.push(action);
  }

  // A stall longer than this (a tab in the background, a suspended machine)
  // is not caught up: the session's time stands still for it.
  var MAX_LAG = 250;

  function sessionTime() { return performance.now() - clockStart; }

  function skipStall() {
    var lag = sessionTime() - engine.exports.plimo_next_due();
    if (lag > MAX_LAG) clockStart += lag;
  }

  // The timer events due by now, each at its own time.
  function runClock() {
    skipStall();
    engine.exports.plimo_run_timers(sessionTime());
  }

  // Inputs reach the game at the session's present time, after the timer
  // events due before it; when that is later than the clock, the clock moves on.
  function stamp() {
    skipStall();
    var now = sessionTime(), t = engine.exports.plimo_stamp(now);
    if (t > now) clockStart -= t - now;
  }

  function playing() { return engine && !watching && !engine.exports.plimo_message_pending(); }

  // Plays the set `bytes` under `name`; a set the reader refuses is reported
  // and the set being played stays.
  function playSet(name, bytes) {
    whenFree(function () {
      var path = FOLDER + name, before = files[path];
      files[path] = bytes;
      stamp();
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
      showChosen(name, bytes);
    });
  }

  function answer(kind) {
    if (!engine || watching || !engine.exports.plimo_message_pending()) return;
    if (countdown) clearInterval(countdown);
    countdown = null;
    engine.exports.plimo_answer(kind);
    showMessage();
    while (waiting.length && !engine.exports.plimo_message_pending()) waiting.shift()();
  }

  function showMessage() {
    var pending = !watching && engine.exports.plimo_message_pending() === 1;
    var box = byId("message");
    if (!pending) {
      box.hidden = true;
      return;
    }
    if (!box.hidden) return;
    releaseAll();
    var face = engine.exports.plimo_message_face();
    var text = engine.messageText();
    var names = ["Standing", "Happy", "Dying"];
    var sprite = face === FACE_HAPPY ? 1 : face === FACE_DYING || face === FACE_CONTINUE ? 2 : 0;
    var faceContext = byId("face").getContext("2d");
    faceContext.clearRect(0, 0, CELL, CELL);
    drawSprite(faceContext, spriteIndex[names[sprite]], 0, 0);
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

  // --- The option menus, as the engine shows them ------------------------------------

  var menusSeen = -1;

  function option(select, value, caption) {
    var item = document.createElement("option");
    item.value = value;
    item.textContent = caption;
    select.appendChild(item);
  }

  function showMenus() {
    var menus = new Int32Array(engine.memory.buffer, engine.exports.plimo_menus(), M.size);
    if (menus[M.changed] === menusSeen) return;
    menusSeen = menus[M.changed];
    byId("speed-item").hidden = !menus[M.speedShown];
    byId("gravity-item").hidden = !menus[M.gravityShown];
    byId("reverse-item").hidden = !menus[M.reverseShown];
    byId("select-item").hidden = !menus[M.selectShown];
    byId("speed").value = String(menus[M.speed]);
    byId("gravity").value = String(menus[M.gravity]);
    byId("reverse").checked = menus[M.reverse] !== 0;
    var select = byId("stage-select");
    select.textContent = "";
    option(select, "", "-");
    for (var i = 1; i <= menus[M.stageItems]; ++i) {
      option(select, String(i), engine.string(engine.exports.plimo_stage_item(i)));
    }
    byId("options").hidden = !(menus[M.speedShown] || menus[M.gravityShown] || menus[M.reverseShown] ||
                                menus[M.selectShown]);
  }

  function menu(command, value) {
    whenFree(function () {
      if (watching) return;
      stamp();
      engine.exports.plimo_menu(command, value);
    });
  }

  // --- Drawing --------------------------------------------------------------------

  function fitZoom() {
    var header = document.querySelector("header").offsetHeight + byId("notice").offsetHeight + 16;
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

  function tilePicture(shown) {
    var path = shown.string(shown.exports.plimo_tile_bitmap()) || "";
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

  // The character's pictures are one sheet, side by side.
  function drawSprite(c, index, x, y) {
    c.drawImage(sprites, index * CELL, 0, CELL, CELL, x, y, CELL, CELL);
  }

  function sameCells(a, b) {
    for (var i = 0; i < b.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function draw(shown) {
    var view = new Int32Array(shown.memory.buffer, shown.exports.plimo_view(), V.size);
    var cells = new Uint8Array(shown.memory.buffer, shown.exports.plimo_tiles(), GRID_COLUMNS * 42);
    var tilesImage = tilePicture(shown);
    if (!drawn || drawn.engine !== shown || drawn.tiles !== tilesImage || drawn.width !== view[V.stageWidth] ||
        drawn.height !== view[V.stageHeight] || !sameCells(drawn.cells, cells)) {
      drawStage(view, cells, tilesImage);
      drawn = {engine: shown, tiles: tilesImage, width: view[V.stageWidth], height: view[V.stageHeight],
               cells: cells.slice()};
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
        if (view[V.foodVisible + i]) drawSprite(context, spriteIndex.Food, x + view[V.foodX + i], y + view[V.foodY + i]);
      }
      drawSprite(context, view[V.picture], x + view[V.mineX], y + view[V.mineY]);
      context.restore();
    }
    var caption = watching ? "リプレイ: " + shown.caption() : shown.caption();
    if (byId("caption").textContent !== caption) {
      byId("caption").textContent = caption;
      document.title = caption;
    }
  }

  // The page's speed, read by the benchmarks: when the first frame was drawn
  // (ms since the page began to load) and how long the last frames took to draw.
  // `steps`: when each step of the start was done (ms since the page began
  // to load).
  var figures = window.plimoFigures = {firstFrame: null, drawMs: [], steps: {script: performance.now()}};

  function step(name) { return function (value) { figures.steps[name] = performance.now(); return value; }; }

  function frame() {
    if (watching) {
      runWatch(performance.now());
    } else {
      if (!engine.exports.plimo_message_pending()) {
        pollPads();
        repeatButtons();
        runClock();
      }
      showMessage();
      showMenus();
      keepProgress();
      // An unlock ends the program on the desktop: here the game starts anew
      // on the record kept, with the sample set.
      if (engine.exports.plimo_ended()) {
        current = null;
        byId("sets").value = "";
        startGame();
      }
    }
    var start = performance.now();
    draw(watching ? watching.engine : engine);
    var end = performance.now();
    if (figures.firstFrame === null) figures.firstFrame = end;
    figures.drawMs.push(end - start);
    if (figures.drawMs.length > 120) figures.drawMs.shift();
    requestAnimationFrame(frame);
  }

  // --- Replays -------------------------------------------------------------------------

  function download(name, text) {
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], {type: "text/plain"}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  // The game in progress as a replay file, as the desktop's "最後のゲームを保存".
  function saveReplay() {
    if (!engine || watching) return;
    if (!engine.exports.plimo_message_pending()) stamp();
    var text = engine.string(engine.exports.plimo_replay());
    if (!text) {
      notice("保存するゲームがありません。");
      return;
    }
    download((engine.string(engine.exports.plimo_replay_recorded_at()) || "plimo") + ".replay", text);
  }

  // The stage folder of a replay: the page's sets, and each stage file the
  // replay names under its own path, found among them by its digest.
  function watchFolder(watcher) {
    var count = watcher.exports.plimo_watch_file_count(), missing = [];
    for (var i = 0; i < count; ++i) {
      var path = watcher.string(watcher.exports.plimo_watch_file_path(i));
      var digest = watcher.string(watcher.exports.plimo_watch_file_digest(i));
      var found = Object.keys(watcher.files).some(function (candidate) {
        var same = watcher.withString(candidate, function (p) {
          return watcher.string(watcher.exports.plimo_file_digest(p));
        }) === digest;
        if (same) watcher.files[path] = watcher.files[candidate];
        return same;
      });
      if (!found) missing.push(path);
    }
    return missing;
  }

  function watchReplay(name, text) {
    var folder = {};
    shipped.forEach(function (set) { folder[FOLDER + set.name] = base64Bytes(set.data); });
    Object.keys(files).forEach(function (path) { folder[path] = files[path]; });
    instantiate(folder).then(function (watcher) {
      watcher.files = folder;
      var read = watcher.withString(text, function (t) { return watcher.exports.plimo_watch_read(t); });
      if (!read) {
        notice("リプレイファイル " + name + " を読めません: " + watcher.error());
        return;
      }
      var missing = watchFolder(watcher);
      if (missing.length) {
        notice("リプレイのステージファイル " + missing[0] +
               " がこのページにありません。「ファイルを開く...」で開いてから見てください。");
        return;
      }
      if (!watcher.exports.plimo_watch_start()) {
        notice("リプレイ " + name + " を再生できません: " + watcher.error());
        return;
      }
      notice("");
      releaseAll();
      // The games before the watched one lead in at once.
      var gameTime = watcher.exports.plimo_watch_game_time();
      var now = performance.now();
      watching = {engine: watcher, name: name, pausedAt: now, start: now - gameTime};
      byId("watch-controls").hidden = false;
      if (!watcher.exports.plimo_watch_run_until(gameTime - 1)) endWatch();
      else watching.start = performance.now() - gameTime;
      drawn = null;
    });
  }

  function runWatch(now) {
    if (watching && !watching.engine.exports.plimo_watch_run_until(now - watching.start)) endWatch();
  }

  // Ends the watching and says how the replay ended, as plimo-sim --replay does.
  function endWatch() {
    var watcher = watching.engine, verdict = watcher.exports.plimo_watch_verdict();
    var said = "リプレイ " + watching.name + ": ";
    if (verdict === -1) {
      said += "記録どおりに終わりました(" + watcher.string(watcher.exports.plimo_watch_end(1)) + ")。";
    } else if (verdict === -2) {
      said += "終わりが記録と違います(再生 " + watcher.string(watcher.exports.plimo_watch_end(1)) + "、記録 " +
              watcher.string(watcher.exports.plimo_watch_end(0)) + ")。";
    } else {
      said += "tick " + verdict + " (t=" + watcher.exports.plimo_watch_differs_at() + ") で初めて記録と違いました。";
    }
    stopWatch();
    notice(said);
  }

  // Back to the game, whose clock stood still meanwhile.
  function stopWatch() {
    if (!watching) return;
    clockStart += performance.now() - watching.pausedAt;
    watching = null;
    drawn = null;
    byId("watch-controls").hidden = true;
    notice("");
  }

  // --- Input ------------------------------------------------------------------------
  // An action is held while any key, pad button or touch button making it is
  // held: the game gets its key on the first press and the last release. A
  // held key's own repeats reach it as presses again (the engine steers a
  // jump by them); an action held by pad or touch buttons alone repeats as
  // a held key does.

  var REPEAT_DELAY = 500, REPEAT_INTERVAL = 33;  // ms
  var holders = {};    // action -> {source: true}
  var repeatDue = {};  // action -> when a button-held action next repeats

  function press(action, source, repeat) {
    if (action === "Pause") {
      if (!repeat) whenFree(function () { if (!watching) { stamp(); engine.exports.plimo_pause(); } });
      return;
    }
    if (!playing()) return;
    var held = holders[action] || (holders[action] = {});
    if (repeat && !held[source]) repeat = false;  // its first press went elsewhere
    var first = Object.keys(held).length === 0;
    held[source] = true;
    if (first) repeatDue[action] = performance.now() + REPEAT_DELAY;
    if (first || repeat) {
      stamp();
      engine.exports.plimo_key(1, CODE[action]);
    }
  }

  // The repeats due of the actions held by buttons alone.
  function repeatButtons() {
    var now = performance.now();
    Object.keys(holders).forEach(function (action) {
      var sources = Object.keys(holders[action]);
      if (!sources.length || sources.some(function (s) { return s.indexOf("key:") === 0; })) return;
      if (repeatDue[action] > now || !playing()) return;
      repeatDue[action] = Math.max(repeatDue[action] + REPEAT_INTERVAL, now);
      stamp();
      engine.exports.plimo_key(1, CODE[action]);
    });
  }

  function release(action, source) {
    var held = holders[action];
    if (!held || !held[source]) return;
    delete held[source];
    if (Object.keys(held).length === 0 && playing()) {
      stamp();
      engine.exports.plimo_key(0, CODE[action]);
    }
  }

  // Every held action let go: a message box or a replay takes the keys.
  function releaseAll() {
    Object.keys(holders).forEach(function (action) {
      Object.keys(holders[action]).forEach(function (source) { release(action, source); });
      holders[action] = {};
    });
  }

  function onKey(event) {
    var down = event.type === "keydown";
    if (!engine || event.target.tagName === "INPUT" && event.target.type !== "checkbox") return;
    if (watching) {
      if (down && event.key === "Escape") stopWatch();
      return;
    }
    if (engine.exports.plimo_message_pending()) {
      if (!down) return;
      if (event.key === "Enter" || event.key === " ") answer(ACCEPTED);
      else if (event.key === "Escape") answer(DECLINED);
      else return;
      event.preventDefault();
      return;
    }
    if (down && event.key === "F2") {
      stamp();
      engine.exports.plimo_start();
    } else if (down && event.ctrlKey && (event.key === "p" || event.key === "P")) {
      press("Pause", "key", event.repeat);
    } else if (KEYS[event.key] !== undefined && !event.ctrlKey && !event.altKey && !event.metaKey) {
      if (down) press(KEYS[event.key], "key:" + event.key, event.repeat);
      else if (!down) release(KEYS[event.key], "key:" + event.key);
    } else {
      return;
    }
    event.preventDefault();
  }

  // Game pads through the Gamepad API, polled every frame; buttons as the
  // standard mapping places them.
  var padsHeld = {};  // "pad:index:button" -> true

  function padButtonsDown(pad) {
    var down = {};
    Object.keys(PAD_BUTTONS).forEach(function (index) {
      var button = pad.buttons[index];
      if (button && button.pressed) down[PAD_BUTTONS[index]] = true;
    });
    var x = pad.axes[0] || 0, y = pad.axes[1] || 0, id = "pad:" + pad.index + ":";
    [["LeftStickLeft", -x], ["LeftStickRight", x], ["LeftStickUp", -y], ["LeftStickDown", y]].forEach(function (d) {
      if (d[1] >= (padsHeld[id + d[0]] ? STICK_RELEASE : STICK_PRESS)) down[d[0]] = true;
    });
    return down;
  }

  function pollPads() {
    if (!navigator.getGamepads) return;
    var now = {};
    Array.prototype.forEach.call(navigator.getGamepads(), function (pad) {
      if (!pad || !pad.connected) return;
      var down = padButtonsDown(pad);
      Object.keys(down).forEach(function (name) { now["pad:" + pad.index + ":" + name] = name; });
    });
    Object.keys(padsHeld).forEach(function (source) {
      if (!now[source] && PAD_ACTIONS[padsHeld[source]]) release(PAD_ACTIONS[padsHeld[source]], source);
    });
    Object.keys(now).forEach(function (source) {
      if (padsHeld[source]) return;
      var name = now[source];
      // A message is answered as with Enter (south) or Esc (east).
      if (engine.exports.plimo_message_pending()) {
        if (name === "South") answer(ACCEPTED);
        else if (name === "East") answer(DECLINED);
      } else if (PAD_ACTIONS[name]) {
        press(PAD_ACTIONS[name], source);
      }
    });
    padsHeld = now;
  }

  function readSet(file) {
    file.arrayBuffer().then(function (buffer) { playSet(file.name, new Uint8Array(buffer)); });
  }

  function readReplay(file) {
    file.text().then(function (text) { watchReplay(file.name, text); });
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

  // The shipped sets in the picker, the hidden one once earned, then the
  // sets opened here (each under "open:" and its name).
  var opened = {};  // name -> bytes

  function listSets() {
    var select = byId("sets"), chosen = select.value;
    while (select.options.length > 1) select.remove(1);
    shipped.forEach(function (set) {
      if (set.hidden && stored(STORE.hidden) !== "shown") return;
      files[FOLDER + set.bitmap] = new Uint8Array(0);  // the tile picture beside the set
      option(select, set.name, set.name);
    });
    Object.keys(opened).forEach(function (name) { option(select, "open:" + name, name); });
    select.value = chosen;
  }

  // The picker shows the set being played, a set opened here included.
  function showChosen(name, bytes) {
    var isShipped = shipped.some(function (set) { return set.name === name && !opened[name]; });
    if (!isShipped && !opened[name]) {
      opened[name] = bytes;
      listSets();
    } else if (!isShipped) {
      opened[name] = bytes;
    }
    byId("sets").value = isShipped ? name : "open:" + name;
  }

  function wire() {
    document.addEventListener("keydown", onKey);
    document.addEventListener("keyup", onKey);
    byId("message").addEventListener("mousedown", function (e) { answer(e.button === 0 ? ACCEPTED : DECLINED); });
    byId("message").addEventListener("contextmenu", function (e) { e.preventDefault(); });
    byId("restart").addEventListener("click", function () {
      whenFree(function () { if (!watching) { stamp(); engine.exports.plimo_start(); } });
    });
    byId("pause").addEventListener("click", function () { press("Pause", "button"); });
    byId("open").addEventListener("click", function () { byId("file").click(); });
    byId("file").addEventListener("change", function () { if (this.files[0]) readSet(this.files[0]); this.value = ""; });
    byId("copy-link").addEventListener("click", copyLink);
    byId("save-replay").addEventListener("click", saveReplay);
    byId("watch-replay").addEventListener("click", function () { byId("replay-file").click(); });
    byId("replay-file").addEventListener("change", function () {
      if (this.files[0]) readReplay(this.files[0]);
      this.value = "";
    });
    byId("watch-end").addEventListener("click", function () { runWatch(Number.MAX_SAFE_INTEGER); });
    byId("watch-stop").addEventListener("click", stopWatch);
    byId("help-button").addEventListener("click", function () { byId("help").showModal(); });
    byId("sets").addEventListener("change", function () {
      var chosen = this.value;
      if (watching) stopWatch();
      if (!chosen) {
        current = null;
        startGame();
        return;
      }
      if (chosen.indexOf("open:") === 0) playSet(chosen.slice(5), opened[chosen.slice(5)]);
      else shipped.forEach(function (set) { if (set.name === chosen) playSet(set.name, base64Bytes(set.data)); });
    });
    byId("stage-select").addEventListener("change", function () {
      if (this.value) menu(0, Number(this.value));
      this.value = "";
    });
    byId("speed").addEventListener("change", function () { menu(1, Number(this.value)); });
    byId("gravity").addEventListener("change", function () { menu(2, Number(this.value)); });
    byId("reverse").addEventListener("change", function () { menusSeen = -1; menu(3, 0); });
    byId("death").addEventListener("click", function () { menu(4, 0); });
    document.addEventListener("dragover", function (e) { e.preventDefault(); });
    document.addEventListener("drop", function (e) {
      e.preventDefault();
      var file = e.dataTransfer.files[0];
      if (!file) return;
      if (/\.replay$/i.test(file.name)) readReplay(file);
      else readSet(file);
    });
    Array.prototype.forEach.call(document.querySelectorAll("#touch button"), function (button) {
      var action = button.dataset.action, source = "touch:" + action;
      button.addEventListener("pointerdown", function (e) {
        e.preventDefault();
        if (engine && engine.exports.plimo_message_pending()) answer(ACCEPTED);
        else press(action, source);
      });
      ["pointerup", "pointercancel", "pointerleave"].forEach(function (type) {
        button.addEventListener(type, function () { release(action, source); });
      });
    });
    // The keys belong to the game, not to the last control used.
    Array.prototype.forEach.call(document.querySelectorAll("nav button, nav select, nav input"), function (control) {
      control.addEventListener(control.tagName === "BUTTON" ? "click" : "change", function () { control.blur(); });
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

  // The engine module, compiled from its text as the page is read (see
  // plimo.html), else here.
  function compile() {
    var early = window.plimoCompiling || Promise.resolve(null);
    return early.then(function (compiled) {
      return compiled || inflateRaw(base64Bytes(byId("plimo-wasm").textContent)).then(function (bytes) {
        return WebAssembly.compile(bytes);
      });
    });
  }

  function picture(url) {
    var image = new Image();
    image.src = url;
    return image.decode ? image.decode().then(function () { return image; }, function () { return image; })
                        : Promise.resolve(image);
  }

  function boot() {
    var compiled = compile().then(step("compiled"));
    art.names.forEach(function (name, i) { spriteIndex[name] = i; });
    var pictures = picture(art.sprites).then(function (loaded) { sprites = loaded; }).then(step("sprites"));
    var tilePictures = Promise.all(Object.keys(art.tiles).map(function (name) {
      return picture(art.tiles[name]).then(function (image) { tiles[name] = image; });
    })).then(step("tiles"));
    listSets();
    wire();
    fitZoom();
    // The canvases' first drawing is slow: done while the module compiles.
    context.fillStyle = "#000";
    context.fillRect(0, 0, screen.width, screen.height);
    stage.getContext("2d").fillRect(0, 0, 1, 1);

    Promise.all([compiled, pictures, tilePictures]).then(function (results) {
      module = results[0];
      return instantiate(files);
    }).then(step("instantiated")).then(function (loaded) {
      engine = loaded;
      startGame();
      step("started")();
      var holder = byId("plimo-set");
      if (!playAddressSet() && holder.textContent.trim()) {
        unpackSet(holder.textContent.trim()).then(function (set) {
          playSet(holder.dataset.name || "set.stg", set);
        }, function (e) { notice(e.message); });
      }
      window.addEventListener("hashchange", playAddressSet);
      frame();
    }, function (e) {
      notice("このブラウザではゲームを動かせません: " + e.message);
    });
  }

  boot();
})();
