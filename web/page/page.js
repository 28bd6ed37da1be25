// The browser player's page: its controls, dialogs, language and layout,
// the record kept in the browser's storage, replays saved and watched, and
// the events of keys, game pads and touch buttons handed to the game
// (game.js), which is drawn on the play area (draw.js) every frame.
"use strict";

(function () {
  var INFLATE_LIMIT = 16 * 1024 * 1024;
  var FOLDER = "/stages/", OPENED = "/opened/", LINK = "link.stg";
  // The menus array of the module (MenuState in PlimoWeb.cpp).
  var M = {speedShown: 0, selectShown: 1, gravityShown: 2, reverseShown: 3, speed: 4, gravity: 5,
           reverse: 6, stageItems: 7, changed: 8, size: 9};
  var STORE = {total: "plimo.total", flags: "plimo.flags", hidden: "plimo.hiddenSet", language: "plimo.language",
               bindings: "plimo.bindings"};
  var COPIED_MS = 2000;

  function byId(id) { return document.getElementById(id); }
  var screen = byId("screen");
  var drawer = new PlimoDraw(screen, JSON.parse(byId("plimo-art").textContent));
  var shipped = JSON.parse(byId("plimo-sets").textContent);
  var englishTable = JSON.parse(byId("plimo-english").textContent);

  var module = null;         // the compiled engine module
  var engine = null;         // the engine of the game
  var game = null;           // the game (game.js) on it
  var files = {};            // the stage folder the engine sees
  var current = null;        // the set being played: {path, name, bytes}; null: the sample set
  var waiting = [];          // what runs once no message waits
  var watching = null;       // a replay being watched: {engine, start, name}
  var english = false;

  // --- The page's language: its own texts from the translation's WebPage
  // context, written in Japanese in the page ---------------------------------

  function tr(text) { return english ? (englishTable[text] || text) : text; }

  function translatePage() {
    document.documentElement.lang = english ? "en" : "ja";
    Array.prototype.forEach.call(document.querySelectorAll("[data-tr]"), function (element) {
      if (element.dataset.ja === undefined) element.dataset.ja = element.textContent;
      element.textContent = tr(element.dataset.ja);
    });
    Array.prototype.forEach.call(document.querySelectorAll("[data-tr-label]"), function (element) {
      if (element.dataset.jaLabel === undefined) element.dataset.jaLabel = element.getAttribute("aria-label");
      element.setAttribute("aria-label", tr(element.dataset.jaLabel));
    });
    Array.prototype.forEach.call(document.querySelectorAll("[data-tr-roledescription]"), function (element) {
      if (element.dataset.jaRole === undefined) element.dataset.jaRole = element.getAttribute("aria-roledescription");
      element.setAttribute("aria-roledescription", tr(element.dataset.jaRole));
    });
    listSets();
    if (engine) {
      PlimoGame.setLanguage(engine, english);
      buildControlsTable();
    }
    showCaption(true);
  }

  function chooseLanguage(choice) {
    english = PlimoGame.languageOf(engine, (navigator.languages || [navigator.language || ""]).join(":"), choice);
    translatePage();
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
    var total = game.total(), flags = engine.exports.plimo_progress_flags();
    if (total !== kept.total) store(STORE.total, kept.total = total);
    if (flags !== kept.flags) store(STORE.flags, kept.flags = flags);
    if (engine.exports.plimo_unlock_files_shown() && stored(STORE.hidden) !== "shown") {
      store(STORE.hidden, "shown");
      listSets();
    }
  }

  // --- Sets carried in text: base64url of raw DEFLATE ----------------------------

  function base64Bytes(text) {
    var binary = atob(text), bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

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
    if (packed === null) return Promise.reject(new Error(tr("アドレスのステージセットが base64url ではありません。")));
    return inflateRaw(packed).catch(function (e) {
      throw new Error(e instanceof RangeError
        ? tr("アドレスのステージセットが大きすぎます(展開すると 16 MB を超えます)。")
        : tr("アドレスのステージセットが DEFLATE で圧縮されたデータではありません。"));
    });
  }

  // --- The engine -----------------------------------------------------------------

  // An engine of its own over the stage folder `folder`.
  function instantiate(folder) {
    var wasi = new PlimoWasi(folder);
    return WebAssembly.instantiate(module, wasi.imports()).then(function (instance) {
      wasi.memory = instance.exports.memory;
      instance.exports._initialize();
      var made = new PlimoEngine(instance);
      PlimoGame.setLanguage(made, english);
      return made;
    });
  }

  // A new game on the record kept: the program starting anew.
  function startGame() {
    kept = {total: storedNumber(STORE.total), flags: storedNumber(STORE.flags)};
    game.newGame((Math.random() * 0x100000000) >>> 0, kept.total, kept.flags, FOLDER);
    drawer.drawn = null;
    messageSeen = -1;
  }

  // Runs `action` now, or once the message shown has been answered.
  function whenFree(action) {
    if (game && !game.messagePending()) action();
    else waiting.push(action);
  }

  // Plays the set `bytes`: `path` in the engine's folder, `name` as the
  // player knows it. A set the reader refuses is reported and the set being
  // played stays.
  function playSet(path, name, bytes) {
    whenFree(function () {
      if (watching) stopWatch();
      var before = files[path];
      files[path] = bytes;
      var error = game.open(path, name);
      if (error) {
        if (before) files[path] = before;
        else delete files[path];
        notice(error);
        showChosen();
        return;
      }
      notice("");
      current = {path: path, name: name, bytes: bytes};
      if (path.indexOf(OPENED) === 0 || path === FOLDER + LINK) {
        opened[path] = {name: path === FOLDER + LINK ? game.setTitle() || name : name, bytes: bytes};
        listSets();
      }
      showChosen();
    });
  }

  // --- The message box, as the module has it -------------------------------------------

  var messageSeen = -1, messageText = null;

  function showMessage() {
    var box = byId("message");
    if (watching || !game.messagePending()) {
      if (!box.hidden) {
        box.hidden = true;
        if (document.activeElement === box || document.activeElement === document.body) screen.focus();
      }
      return;
    }
    var serial = game.messageSerial(), text = game.messageShown();
    if (serial !== messageSeen) {
      messageSeen = serial;
      drawer.drawPicture(byId("face"), game.messagePicture());
      messageText = null;
    }
    if (text !== messageText) {
      messageText = text;
      byId("message-text").textContent = text;
    }
    if (box.hidden) {
      box.hidden = false;
      if (!document.querySelector("dialog[open]")) box.focus();
    }
  }

  // --- The option menus, as the engine shows them ------------------------------------

  var menusSeen = -1;

  function option(select, value, caption) {
    var item = document.createElement("option");
    item.value = value;
    item.textContent = caption;
    select.appendChild(item);
    return item;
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
    fitZoom();
  }

  function menu(command, value) {
    whenFree(function () { if (!watching) game.menu(command, value); });
  }

  // --- Layout: the largest whole-number zoom that fits what the bar leaves;
  // on a touch screen the play area fills its room (upright: the screen's
  // width) and the touch buttons go below it or beside it -----------------------------

  var touchScreen = window.matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;

  function fitZoom() {
    var sideways = touchScreen && window.innerWidth > window.innerHeight;
    document.body.classList.toggle("sideways", sideways);
    document.body.classList.toggle("upright", touchScreen && !sideways);
    byId("touch").hidden = !touchScreen;
    var play = byId("play"), width = play.clientWidth, height = play.clientHeight;
    if (sideways) width -= 2 * (byId("touch-left").offsetWidth + 16);
    var fits = Math.min(width / PlimoDraw.PLAY_WIDTH, height / PlimoDraw.PLAY_HEIGHT);
    var zoom = Math.max(1, Math.floor(fits));
    if (zoom !== drawer.zoom || screen.width !== PlimoDraw.PLAY_WIDTH * zoom) drawer.setZoom(zoom);
    // A touch screen fills the room; elsewhere every pixel is zoom by zoom.
    var scale = touchScreen ? Math.max(Math.min(fits, zoom + 1), 0.5) : zoom;
    screen.style.width = Math.floor(PlimoDraw.PLAY_WIDTH * scale) + "px";
    screen.style.height = Math.floor(PlimoDraw.PLAY_HEIGHT * scale) + "px";
  }

  // --- The caption, the banana total, the tab's title ---------------------------------

  var captionShown = null, totalShown = null;

  function showCaption(force) {
    var shownEngine = watching ? watching.engine : engine;
    if (!shownEngine) return;
    var caption = shownEngine.caption() || tr("ぷりも");
    if (watching) caption = tr("リプレイ: ") + caption;
    if (force || caption !== captionShown) {
      captionShown = caption;
      byId("caption").textContent = caption;
      document.title = tr("ぷりも") + " - " + caption;
      screen.setAttribute("aria-label", caption);
    }
    var total = game ? game.total() : 0;
    if (force || total !== totalShown) {
      totalShown = total;
      byId("total").textContent = tr("バナナ") + " " + total;
    }
  }

  // The page's speed, read by the benchmarks: when the first frame was drawn
  // (ms since the page began to load) and how long the last frames took to draw.
  // `steps`: when each step of the start was done (ms since the page began
  // to load).
  var figures = window.plimoFigures = {firstFrame: null, drawMs: [], steps: {script: performance.now()}};

  function step(name) { return function (value) { figures.steps[name] = performance.now(); return value; }; }

  // What the tests read: the game's engine and the replay as a save would make it.
  window.plimoTest = {
    engine: function () { return engine; },
    replay: function () { return game ? game.saveReplay() : ""; }
  };

  function frame() {
    if (watching) {
      runWatch(performance.now());
    } else {
      pollPads();
      game.run();
      showMessage();
      while (waiting.length && !game.messagePending()) waiting.shift()();
      showMenus();
      keepProgress();
      // An unlock ends the program on the desktop: here the game starts anew
      // on the record kept, with the sample set.
      if (game.ended()) {
        current = null;
        startGame();
        showChosen();
      }
    }
    if (controlsWaiting && controlsWaiting.pad) takePadForControls();
    showCaption(false);
    var start = performance.now();
    drawer.draw(watching ? watching.engine : engine);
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
    if (!game || watching) return;
    var text = game.saveReplay();
    if (!text) {
      notice(tr("保存するゲームがありません。"));
      return;
    }
    download((game.recordedAt() || "plimo") + ".replay", text);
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

  function say(pattern, values) {
    var text = tr(pattern);
    values.forEach(function (value, i) { text = text.split("%" + (i + 1)).join(value); });
    return text;
  }

  function watchReplay(name, text) {
    var folder = {};
    shipped.forEach(function (set) { folder[FOLDER + set.name] = base64Bytes(set.data); });
    Object.keys(files).forEach(function (path) { folder[path] = files[path]; });
    instantiate(folder).then(function (watcher) {
      watcher.files = folder;
      var read = watcher.withString(text, function (t) { return watcher.exports.plimo_watch_read(t); });
      if (!read) {
        notice(say("リプレイファイル %1 を読めません: %2", [name, watcher.error()]));
        return;
      }
      var missing = watchFolder(watcher);
      if (missing.length) {
        notice(say("リプレイのステージファイル %1 がこのページにありません。「ファイルを開く...」で開いてから見てください。",
                   [missing[0]]));
        return;
      }
      if (!watcher.exports.plimo_watch_start()) {
        notice(say("リプレイ %1 を再生できません: %2", [name, watcher.error()]));
        return;
      }
      notice("");
      game.setWatching(true);
      // The games before the watched one lead in at once.
      var gameTime = watcher.exports.plimo_watch_game_time();
      watching = {engine: watcher, name: name, start: performance.now() - gameTime};
      byId("watch-controls").hidden = false;
      if (!watcher.exports.plimo_watch_run_until(gameTime - 1)) endWatch();
      else watching.start = performance.now() - gameTime;
      drawer.drawn = null;
    });
  }

  function runWatch(now) {
    if (watching && !watching.engine.exports.plimo_watch_run_until(now - watching.start)) endWatch();
  }

  // Ends the watching and says how the replay ended, as plimo-sim --replay does.
  function endWatch() {
    var watcher = watching.engine, verdict = watcher.exports.plimo_watch_verdict();
    var said = watcher.string(watcher.exports.plimo_watch_said());
    // Ended as recorded: the state it ended in.
    if (verdict === -1) said += " (" + watcher.string(watcher.exports.plimo_watch_end(1)) + ")";
    var name = watching.name;
    stopWatch();
    notice(say("リプレイ %1: %2", [name, said]));
  }

  // Back to the game, whose clock stood still meanwhile.
  function stopWatch() {
    if (!watching) return;
    watching = null;
    game.setWatching(false);
    drawer.drawn = null;
    byId("watch-controls").hidden = true;
    notice("");
    screen.focus();
  }

  // --- Input: handed to the game as it comes ----------------------------------------------

  // Keys reach the game while the play area (or its message) has the focus.
  function onKey(event) {
    if (!game) return;
    if (watching) {
      if (event.type === "keydown" && event.key === "Escape") {
        stopWatch();
        event.preventDefault();
      }
      return;
    }
    // Ctrl+S saves the game's replay instead of the page.
    if (event.type === "keydown" && (event.ctrlKey || event.metaKey) && !event.altKey &&
        (event.key === "s" || event.key === "S")) {
      event.preventDefault();
      if (!event.repeat) saveReplay();
      return;
    }
    if (game.key(event)) {
      event.preventDefault();
      showMessage();
    }
  }

  function pollPads() {
    if (!navigator.getGamepads) return;
    Array.prototype.forEach.call(navigator.getGamepads(), function (pad) {
      if (pad && pad.connected) game.pad(pad);
    });
  }

  // The page no longer sees the keys' releases: everything held is let go.
  function focusLost() {
    if (game) game.focusLost();
  }

  function readSet(file) {
    file.arrayBuffer().then(function (buffer) { playSet(OPENED + file.name, file.name, new Uint8Array(buffer)); });
  }

  function readReplay(file) {
    notice("");
    var refusal = PlimoGame.replaySizeRefusal(engine, file.name, file.size);
    if (refusal) {
      notice(refusal);
      return;
    }
    file.text().then(function (text) { watchReplay(file.name, text); });
  }

  var copiedTimer = null;

  function copyLink() {
    var base = location.href.replace(/#.*$/, "");
    var made = current ? deflateRaw(current.bytes).then(function (packed) { return base + "#set=" + bytesToBase64Url(packed); })
                       : Promise.resolve(base);
    made.then(function (address) {
      return navigator.clipboard.writeText(address).then(function () {
        notice("");
        var button = byId("copy-link");
        button.textContent = tr("コピーしました");
        clearTimeout(copiedTimer);
        copiedTimer = setTimeout(function () { button.textContent = tr(button.dataset.ja); }, COPIED_MS);
      }, function () {
        notice(tr("コピーできませんでした。このアドレスをコピーしてください:") + "\n" + address);
      });
    });
  }

  // The shipped sets, the hidden one once earned, then the sets the player
  // opened (a file of the player's own never takes a shipped set's place).
  var opened = {};  // path -> {name, bytes}

  function listSets() {
    var select = byId("sets");
    while (select.options.length > 1) select.remove(1);
    Array.prototype.forEach.call(select.querySelectorAll("optgroup"), function (group) { group.remove(); });
    shipped.forEach(function (set) {
      if (set.hidden && stored(STORE.hidden) !== "shown") return;
      files[FOLDER + set.bitmap] = new Uint8Array(0);  // the tile picture beside the set
      option(select, FOLDER + set.name, set.name);
    });
    var paths = Object.keys(opened);
    if (paths.length) {
      var group = document.createElement("optgroup");
      group.label = tr("(開いたファイル)");
      select.appendChild(group);
      paths.forEach(function (path) { option(group, path, opened[path].name + " " + tr("(開いたファイル)")); });
    }
    showChosen();
  }

  // The picker shows the set being played.
  function showChosen() {
    byId("sets").value = current ? current.path : "";
  }

  // --- The controls dialog ---------------------------------------------------------------

  var controls = null, controlsChosen = {action: 2, slot: 0}, controlsWaiting = null;

  function cellButton(action, slot) {
    return byId("controls-table").querySelector('button[data-action="' + action + '"][data-slot="' + slot + '"]');
  }

  function buildControlsTable() {
    var table = byId("controls-table");
    table.textContent = "";
    if (!controls) return;
    var head = table.createTHead().insertRow();
    head.appendChild(document.createElement("th"));
    var titles = ["キー 1", "キー 2", "パッド 1", "パッド 2", "パッド 3"];
    for (var slot = 0; slot < controls.slots; ++slot) {
      var th = document.createElement("th");
      th.scope = "col";
      th.textContent = tr(titles[slot] || String(slot + 1));
      head.appendChild(th);
    }
    var body = table.createTBody();
    for (var action = 0; action < controls.actions; ++action) {
      var row = body.insertRow(), rowHead = document.createElement("th");
      rowHead.scope = "row";
      rowHead.id = "controls-action-" + action;
      rowHead.textContent = controls.caption(action);
      row.appendChild(rowHead);
      for (slot = 0; slot < controls.slots; ++slot) {
        var button = document.createElement("button");
        button.type = "button";
        button.dataset.action = action;
        button.dataset.slot = slot;
        button.id = "controls-" + action + "-" + slot;
        button.setAttribute("aria-labelledby", rowHead.id + " " + button.id + "-head " + button.id);
        var hidden = document.createElement("span");
        hidden.id = button.id + "-head";
        hidden.hidden = true;
        hidden.textContent = tr(titles[slot] || "");
        row.insertCell().append(button, hidden);
      }
    }
    byId("controls-menu-keys").textContent = controls.menuKeys();
    refreshControls();
  }

  function refreshControls() {
    if (!controls) return;
    for (var action = 0; action < controls.actions; ++action) {
      for (var slot = 0; slot < controls.slots; ++slot) {
        var button = cellButton(action, slot);
        var isWaiting = controlsWaiting && controlsWaiting.action === action && controlsWaiting.slot === slot;
        button.textContent = isWaiting ? tr(slot < controls.keySlots ? "キーを押す…" : "ボタンを押す…")
                                       : controls.slot(action, slot) || "\u00a0";
        button.classList.toggle("conflict", controls.conflicted(action, slot));
        button.classList.toggle("waiting", !!isWaiting);
        button.classList.toggle("chosen", controlsChosen.action === action && controlsChosen.slot === slot);
      }
    }
    byId("controls-note").textContent = controls.note();
  }

  function openControls() {
    if (!game || byId("controls-dialog").open) return;
    controls.begin();
    controlsWaiting = null;
    buildControlsTable();
    game.holdWindow(true);
    byId("controls-dialog").showModal();
    cellButton(controlsChosen.action, controlsChosen.slot).focus();
  }

  function closeControls(accept) {
    if (accept && !controls.accept()) {
      refreshControls();
      return;
    }
    if (accept) store(STORE.bindings, game.bindingsText());
    controlsWaiting = null;
    byId("controls-dialog").close();
  }

  function waitForInput(action, slot) {
    controlsChosen = {action: action, slot: slot};
    controlsWaiting = {action: action, slot: slot, pad: slot >= controls.keySlots};
    controls.cancelWait();
    game.padPressed();  // a press from before does not count
    refreshControls();
  }

  function takePadForControls() {
    var button = game.padPressed();
    if (button < 0) return;
    var w = controlsWaiting;
    controlsWaiting = null;
    controls.takePad(w.action, w.slot, button);
    refreshControls();
  }

  function onControlsKey(event) {
    if (!controlsWaiting) {
      // Enter (or Space) on a slot waits for its new key; Esc is the dialog's.
      if (event.key === "Delete" && event.target.dataset.slot !== undefined) {
        controls.clear(Number(event.target.dataset.action), Number(event.target.dataset.slot));
        refreshControls();
        event.preventDefault();
      }
      return;
    }
    event.preventDefault();
    event.stopPropagation();
    if (event.repeat) return;
    var w = controlsWaiting;
    controlsWaiting = null;
    if (event.key === "Escape") {
      controls.cancelWait();
    } else if (w.pad) {
      controls.takePad(w.action, w.slot, -1);  // a key for a pad slot: refused with its reason
      controls.takeKey(w.action, w.slot, game.keyCode(event) || -1);
    } else {
      var code = game.keyCode(event);
      if (code) controls.takeKey(w.action, w.slot, code);
      else controlsWaiting = w;
    }
    refreshControls();
  }

  // --- The page's windows: the help and the controls pause the game ------------------------

  function wireDialog(dialog, onClose) {
    dialog.addEventListener("close", function () {
      game && game.holdWindow(false);
      if (onClose) onClose();
      screen.focus();
    });
    // A click outside the dialog (on its backdrop) closes it.
    dialog.addEventListener("click", function (event) {
      if (event.target !== dialog) return;
      var box = dialog.getBoundingClientRect();
      if (event.clientX < box.left || event.clientX > box.right || event.clientY < box.top || event.clientY > box.bottom) {
        dialog.close();
      }
    });
  }

  function openHelp() {
    if (byId("help").open) return;
    if (game) game.holdWindow(true);
    byId("help").showModal();
  }

  function wire() {
    screen.addEventListener("keydown", onKey);
    screen.addEventListener("keyup", onKey);
    var box = byId("message");
    box.addEventListener("keydown", onKey);
    box.addEventListener("keyup", onKey);
    box.addEventListener("mousedown", function (e) {
      if (game && !watching) game.answer(e.button !== 0);
      showMessage();
      e.preventDefault();
    });
    box.addEventListener("contextmenu", function (e) { e.preventDefault(); });
    screen.addEventListener("blur", focusLost);
    window.addEventListener("blur", focusLost);
    document.addEventListener("visibilitychange", function () { if (document.hidden) focusLost(); });
    screen.addEventListener("mousedown", function () { screen.focus(); });

    byId("restart").addEventListener("click", function () { whenFree(function () { if (!watching) game.start(); }); });
    byId("pause").addEventListener("click", function () { whenFree(function () { if (!watching) game.pause(); }); });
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
    byId("help-button").addEventListener("click", openHelp);
    wireDialog(byId("help"));
    byId("controls-button").addEventListener("click", openControls);
    wireDialog(byId("controls-dialog"), function () { controlsWaiting = null; });
    byId("controls-dialog").addEventListener("keydown", onControlsKey, true);
    byId("controls-dialog").addEventListener("cancel", function (e) { if (controlsWaiting) e.preventDefault(); });
    byId("controls-table").addEventListener("click", function (e) {
      var cell = e.target.closest("button");
      if (cell) waitForInput(Number(cell.dataset.action), Number(cell.dataset.slot));
    });
    byId("controls-table").addEventListener("focusin", function (e) {
      var cell = e.target.closest("button");
      if (!cell || controlsWaiting) return;
      controlsChosen = {action: Number(cell.dataset.action), slot: Number(cell.dataset.slot)};
      refreshControls();
    });
    byId("controls-clear").addEventListener("click", function () {
      controlsWaiting = null;
      controls.clear(controlsChosen.action, controlsChosen.slot);
      refreshControls();
    });
    byId("controls-defaults").addEventListener("click", function () {
      controlsWaiting = null;
      controls.defaults();
      refreshControls();
    });
    byId("controls-ok").addEventListener("click", function () { closeControls(true); });
    byId("controls-cancel").addEventListener("click", function () { closeControls(false); });
    byId("language").addEventListener("change", function () {
      store(STORE.language, this.value);
      chooseLanguage(this.value);
    });
    byId("menu-button").addEventListener("click", function () {
      var open = byId("bar").classList.toggle("open");
      this.setAttribute("aria-expanded", open ? "true" : "false");
    });
    byId("sets").addEventListener("change", function () {
      var chosen = this.value;
      if (watching) stopWatch();
      if (!chosen) {
        current = null;
        whenFree(startGame);
        return;
      }
      if (opened[chosen]) {
        playSet(chosen, opened[chosen].name, opened[chosen].bytes);
        return;
      }
      shipped.forEach(function (set) {
        if (FOLDER + set.name === chosen) playSet(chosen, set.name, base64Bytes(set.data));
      });
    });
    byId("stage-select").addEventListener("change", function () {
      if (this.value) menu(0, Number(this.value));
      this.value = "";
    });
    byId("speed").addEventListener("change", function () { menu(1, Number(this.value)); });
    byId("gravity").addEventListener("change", function () { menu(2, Number(this.value)); });
    byId("reverse").addEventListener("change", function () { menusSeen = -1; menu(3, 0); });
    byId("death").addEventListener("click", function () { menu(4, 0); });
    // A click with the mouse gives the keys back to the game; a button
    // pressed from the keyboard keeps the focus.
    Array.prototype.forEach.call(document.querySelectorAll("#controls button"), function (control) {
      control.addEventListener("click", function (e) {
        if (e.detail > 0) {
          byId("bar").classList.remove("open");
          byId("menu-button").setAttribute("aria-expanded", "false");
          screen.focus();
        }
      });
    });
    document.addEventListener("dragover", function (e) { e.preventDefault(); });
    document.addEventListener("drop", function (e) {
      e.preventDefault();
      var file = e.dataTransfer.files[0];
      if (!file) return;
      if (/\.replay$/i.test(file.name)) readReplay(file);
      else readSet(file);
    });
    Array.prototype.forEach.call(document.querySelectorAll("#touch button"), function (button) {
      var action = Number(button.dataset.action);
      button.addEventListener("pointerdown", function (e) {
        e.preventDefault();
        if (game && !watching) game.touch(action, true);
        showMessage();
      });
      ["pointerup", "pointercancel", "pointerleave"].forEach(function (type) {
        button.addEventListener(type, function () { if (game && !watching) game.touch(action, false); });
      });
      button.addEventListener("contextmenu", function (e) { e.preventDefault(); });
    });
    window.addEventListener("resize", fitZoom);
  }

  // The set of the address's "#set=DATA", if it has one.
  function playAddressSet() {
    var address = /^#set=(.*)$/.exec(location.hash);
    if (!address) return false;
    unpackSet(address[1]).then(function (set) { playSet(FOLDER + LINK, tr("アドレスのステージセット"), set); },
                               function (e) { notice(e.message); });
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

  function boot() {
    var compiled = compile().then(step("compiled"));
    var pictures = drawer.ready.then(step("pictures"));
    byId("language").value = stored(STORE.language) || "Auto";
    wire();
    fitZoom();
    drawer.warmUp();
    screen.focus();

    Promise.all([compiled, pictures]).then(function (results) {
      module = results[0];
      return instantiate(files);
    }).then(step("instantiated")).then(function (loaded) {
      engine = loaded;
      game = new PlimoGame(engine);
      controls = game.controls();
      game.readBindings(stored(STORE.bindings));
      english = PlimoGame.languageOf(engine, (navigator.languages || [navigator.language || ""]).join(":"),
                                     byId("language").value);
      PlimoGame.setLanguage(engine, english);
      startGame();
      translatePage();
      step("started")();
      var holder = byId("plimo-set");
      if (!playAddressSet() && holder.textContent.trim()) {
        unpackSet(holder.textContent.trim()).then(function (set) {
          var name = holder.dataset.name || "set.stg";
          playSet(FOLDER + name, name, set);
        }, function (e) { notice(e.message); });
      }
      window.addEventListener("hashchange", playAddressSet);
      frame();
    }, function (e) {
      notice(tr("このブラウザではゲームを動かせません: ") + e.message);
    });
  }

  boot();
})();
