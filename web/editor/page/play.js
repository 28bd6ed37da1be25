// Test-play in the editor page (F5): the selected stage of the document as
// a stage file, played on the game's host in the module, with the keys, a
// game pad and the touch buttons; the page's clock drives it and the page
// draws the play field the module keeps.
"use strict";

(function (maker) {
  var byId = function (id) { return document.getElementById(id); };
  var art = JSON.parse(byId("maker-art").textContent);
  var CELL = 32, GRID_COLUMNS = 40;
  // The layout of maker_play_view().
  var V = {picture: 0, mineX: 1, mineY: 2, stageX: 3, stageY: 4, stageVisible: 5, stageWidth: 6, stageHeight: 7,
           back: 8, foodVisible: 9, foodX: 14, foodY: 19, width: 24, height: 25, size: 26};
  var OUTCOME = {running: 0, cleared: 1, gameOver: 2, message: 3, none: 4};
  // The keys of the script's codes: Enter 13, Space 32, Left 37, Up 38, Right 39, Down 40.
  var KEYS = {ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, " ": 32, Spacebar: 32};
  var session = null;
  var qsTranslate = maker.qsTranslate;

  function seconds(ms) {
    var tenths = Math.floor((Math.max(ms, 0) + 50) / 100);
    return Math.floor(tenths / 10) + "." + tenths % 10;
  }
  function string(M, pointer) {
    var bytes = new Uint8Array(M.memory.buffer, pointer);
    return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
  }

  function draw() {
    var M = session.M, canvas = byId("play-screen");
    var view = new Int32Array(M.memory.buffer, M.maker_play_view(), V.size);
    var tiles = new Uint8Array(M.memory.buffer, M.maker_play_tiles(), GRID_COLUMNS * 42);
    var width = view[V.width], height = view[V.height];
    var zoom = Math.max(1, Math.floor(Math.min(window.innerWidth * 0.9 / width, window.innerHeight * 0.6 / height)));
    if (canvas.width !== width * zoom) canvas.width = width * zoom;
    if (canvas.height !== height * zoom) canvas.height = height * zoom;
    var c = canvas.getContext("2d");
    c.imageSmoothingEnabled = false;
    c.setTransform(zoom, 0, 0, zoom, 0, 0);
    c.fillStyle = maker.colour(view[V.back]);
    c.fillRect(0, 0, width, height);
    if (!view[V.stageVisible]) return;
    var name = maker.baseName(string(M, M.maker_play_tile_bitmap()));
    var picture = (name && maker.pictures[name]) || maker.images.builtin;
    var x = view[V.stageX], y = view[V.stageY], w = view[V.stageWidth], h = view[V.stageHeight];
    c.save();
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
    c.fillStyle = "#000";
    c.fillRect(x, y, w, h);
    for (var row = 0; row * CELL < h; ++row) {
      for (var column = 0; column * CELL < w && column < GRID_COLUMNS; ++column) {
        var tile = tiles[row * GRID_COLUMNS + column];
        if ((tile + 1) * CELL <= picture.width)
          c.drawImage(picture, tile * CELL, 0, CELL, CELL, x + column * CELL, y + row * CELL, CELL, CELL);
      }
    }
    var food = art.names.indexOf("Food");
    for (var i = 0; i < 5; ++i) {
      if (view[V.foodVisible + i])
        c.drawImage(maker.images.sprites, food * CELL, 0, CELL, CELL, x + view[V.foodX + i], y + view[V.foodY + i], CELL, CELL);
    }
    c.drawImage(maker.images.sprites, view[V.picture] * CELL, 0, CELL, CELL, x + view[V.mineX], y + view[V.mineY], CELL, CELL);
    c.restore();
  }

  function status(text) {
    byId("play-status").textContent = text;
  }

  function finish(ending) {
    var M = session.M, ms = M.maker_play_ms(), text;
    if (ending === "cleared") {
      var ticks = M.maker_play_ticks(), par = maker.par(session.stage, session.data);
      text = maker.arg(qsTranslate("TestPlay", "クリア！ (%1 秒)"), [seconds(ms)]) +
             (par >= 0 ? maker.arg(qsTranslate("TestPlay", "\n%1 ﾃｨｯｸ (ﾊﾟｰ %2 ﾃｨｯｸ)"), [ticks, par])
                       : maker.arg(qsTranslate("MakerPage", "\n%1 ﾃｨｯｸ"), [ticks]));
    } else if (ending === "gameOver") {
      text = qsTranslate("TestPlay", "ゲームオーバー");
    } else {
      text = maker.arg(qsTranslate("TestPlay", "中断 (%1 秒)"), [seconds(ms)]);
    }
    cancelAnimationFrame(session.frame);
    M.maker_play_stop();
    session.over = true;
    status(text);
    document.body.dataset.played = ending;
    byId("play-close").focus();
  }

  function frame() {
    if (!session || session.over) return;
    var M = session.M;
    M.maker_play_run(performance.now() - session.started);
    pollPads();
    var outcome = M.maker_play_outcome();
    draw();
    if (outcome === OUTCOME.cleared) return finish("cleared");
    if (outcome === OUTCOME.gameOver) return finish("gameOver");
    if (outcome === OUTCOME.message) {
      status(string(M, M.maker_play_message()) + "\n" + qsTranslate("MakerPage", "（Enter かクリックで続けます）"));
    } else {
      status(maker.arg(qsTranslate("MakerPage", "残り %1 人、バナナ残り %2 本"),
                       [M.maker_play_state(2), M.maker_play_state(3)]));
    }
    session.frame = requestAnimationFrame(frame);
  }

  function key(down, code) {
    if (!session || session.over) return;
    var M = session.M;
    M.maker_play_stamp(performance.now() - session.started);
    M.maker_play_key(down ? 1 : 0, code);
  }

  function answer() {
    if (session && !session.over && session.M.maker_play_outcome() === OUTCOME.message) session.M.maker_play_answer();
  }

  // A game pad: the d-pad or the left stick walks, A (or up) jumps, down
  // crouches; edges of each become key-downs and key-ups.
  function pollPads() {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var want = {37: false, 39: false, 32: false, 40: false};
    for (var i = 0; i < pads.length; ++i) {
      var p = pads[i];
      if (!p) continue;
      var pressed = function (n) { return p.buttons[n] && p.buttons[n].pressed; };
      var x = p.axes[0] || 0, y = p.axes[1] || 0;
      want[37] = want[37] || pressed(14) || x < -0.5;
      want[39] = want[39] || pressed(15) || x > 0.5;
      want[32] = want[32] || pressed(0) || pressed(12) || y < -0.5;
      want[40] = want[40] || pressed(13) || y > 0.5;
      if (pressed(0)) answer();
    }
    Object.keys(want).forEach(function (code) {
      if (want[code] !== !!session.pad[code]) {
        session.pad[code] = want[code];
        key(want[code], +code);
      }
    });
  }

  maker.testPlay = function () {
    if (session && !session.over) return;
    var M = maker.module(), S = maker.state();
    var bytes = maker.compose(false);
    if (!bytes) return;
    // Beside the document, so that the tile bitmap it names is found as the
    // game finds it.
    maker.files["/testplay.stg"] = bytes;
    session = {M: M, stage: S.current, data: maker.bytesBase64(bytes), pad: {}, over: false};
    var path = new TextEncoder().encode("/testplay.stg\0");
    var at = M.maker_alloc(path.length);
    new Uint8Array(M.memory.buffer, at, path.length).set(path);
    var started = M.maker_play_start(at, S.current, (Math.random() * 0x100000000) >>> 0);
    M.maker_free(at);
    delete document.body.dataset.played;
    byId("play-window").showModal();
    if (!started) {
      session.over = true;
      status(qsTranslate("TestPlay", "テストプレイできません。\n") + string(M, M.maker_play_error()));
      return;
    }
    maker.setPlaying(session);
    session.started = performance.now();
    byId("play-screen").focus();
    session.frame = requestAnimationFrame(frame);
  };

  maker.stopPlay = function () {
    if (session && !session.over) finish("stopped");
    maker.setPlaying(null);
    byId("play-window").close();
  };

  document.addEventListener("keydown", function (e) {
    if (!session || !byId("play-window").open) return;
    if (e.key === "Escape") {
      e.preventDefault();
      if (session.over) maker.stopPlay(); else finish("stopped");
      return;
    }
    if (session.over) return;
    if (e.key === "Enter") { e.preventDefault(); answer(); return; }
    var code = KEYS[e.key];
    if (code === undefined) return;
    e.preventDefault();
    key(true, code);
  });
  document.addEventListener("keyup", function (e) {
    if (!session || session.over) return;
    var code = KEYS[e.key];
    if (code === undefined) return;
    e.preventDefault();
    key(false, code);
  });
  byId("play-window").addEventListener("cancel", function (e) {
    e.preventDefault();  // Esc is handled above
  });
  byId("play-screen").addEventListener("click", answer);
  Array.prototype.forEach.call(byId("play-touch").querySelectorAll("button"), function (button) {
    var code = +button.dataset.key;
    var down = function (e) { e.preventDefault(); button.setPointerCapture(e.pointerId); answer(); key(true, code); };
    var up = function (e) { e.preventDefault(); key(false, code); };
    button.addEventListener("pointerdown", down);
    button.addEventListener("pointerup", up);
    button.addEventListener("pointercancel", up);
  });
})(PlimoMaker);
