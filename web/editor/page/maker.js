// The stage editor page: the DOM, the drawing and the events. Every edit is
// a command of the editor's module (MakerWeb.h), which holds the document;
// the page draws what the module says the document is.
"use strict";

var PlimoMaker = (function () {
  var byId = function (id) { return document.getElementById(id); };
  var art = JSON.parse(byId("maker-art").textContent);
  var shipped = JSON.parse(byId("maker-sets").textContent);
  var ENGLISH = JSON.parse(byId("maker-english").textContent);
  var STORE = "plimoMaker.document", LANGUAGE_STORE = "plimoMaker.language";
  var SOLVE_SECONDS = 60, SOLVE_MEGABYTES = 1024, TICK_MS = 50, CELL = 32;
  var encoder = new TextEncoder(), decoder = new TextDecoder();
  var english = false;

  // --- Texts -------------------------------------------------------------------
  // The desktop's translation, as its contexts hold it.
  function qsTranslate(context, source) {
    if (!english) return source;
    var table = ENGLISH[context];
    return table && table[source] !== undefined ? table[source] : source;
  }
  // A menu or button text without its keyboard mnemonic.
  function plain(text) { return text.replace(/\(&.\)/, "").replace(/&(.)/, "$1"); }
  function arg(text, values) {
    return text.replace(/%([1-9])/g, function (all, n) { return values[n - 1] !== undefined ? String(values[n - 1]) : all; });
  }

  // --- The module -------------------------------------------------------------------
  var wasi = new PlimoWasi({});
  var files = wasi.files;
  var M = null, compiled = null;

  function base64Bytes(text) {
    var raw = atob(text), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function bytesBase64(bytes) {
    var parts = [];
    for (var i = 0; i < bytes.length; i += 0x8000) parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000)));
    return btoa(parts.join(""));
  }
  function base64Url(bytes) { return bytesBase64(bytes).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, ""); }
  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) return null;
    var padded = text.replace(/-/g, "+").replace(/_/g, "/");
    while (padded.length % 4) padded += "=";
    try { return base64Bytes(padded); } catch (e) { return null; }
  }
  function through(bytes, stream) {
    return new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }
  var inflateRaw = function (bytes) { return through(bytes, new DecompressionStream("deflate-raw")); };
  var deflateRaw = function (bytes) { return through(bytes, new CompressionStream("deflate-raw")); };

  function withString(text, use) {
    var bytes = encoder.encode(text);
    var pointer = M.maker_alloc(bytes.length + 1);
    var target = new Uint8Array(M.memory.buffer, pointer, bytes.length + 1);
    target.set(bytes);
    target[bytes.length] = 0;
    try { return use(pointer); } finally { M.maker_free(pointer); }
  }
  function string(pointer) {
    var bytes = new Uint8Array(M.memory.buffer, pointer);
    return decoder.decode(bytes.subarray(0, bytes.indexOf(0)));
  }
  // The document as a stage file; null (and the reason shown) when refused.
  function compose(saved) {
    if (!M.maker_compose(saved ? 1 : 0)) { showMessages(); return null; }
    return new Uint8Array(M.memory.buffer, M.maker_bytes(), M.maker_bytes_size()).slice();
  }

  // --- State and drawing -----------------------------------------------------------
  var S = null, cells = null, zoom = 100;
  var pictures = {};  // tile bitmaps by file name
  var images = {};    // the page's own pictures
  var solveMarks = null;  // {path: [[x, y]...], unreachable: [[c, r]...], at: index}
  var proven = {};    // stage -> the set's bytes (base64) it was proven clearable in
  var pars = {};      // stage -> {data, ticks}: its fewest ticks, proven in those bytes
  var dragMarker = null;

  function baseName(path) { return String(path).split(/[\\/]/).pop(); }
  function colour(value) {
    return "rgb(" + (value & 255) + "," + (value >> 8 & 255) + "," + (value >> 16 & 255) + ")";
  }
  // The tile bitmap shown: the document's, else the game's own tiles, as
  // the game draws a set whose bitmap it does not find.
  function tilePicture() {
    if (S && S.tiles === "file" && pictures[baseName(S.tileFile)]) return pictures[baseName(S.tileFile)];
    return images.builtin;
  }
  // Tile n: its square of the tile bitmap, or the background colour with
  // its number where the picture ends, as the desktop's palette shows it.
  function drawTile(c, n, x, y, size) {
    var picture = tilePicture();
    if (picture && (n + 1) * CELL <= picture.width) {
      c.drawImage(picture, n * CELL, 0, CELL, CELL, x, y, size, size);
      return;
    }
    c.fillStyle = colour(S.back);
    c.fillRect(x, y, size, size);
    c.fillStyle = colour(S.label);
    c.font = Math.round(size / 2) + "px sans-serif";
    c.textAlign = "center";
    c.textBaseline = "middle";
    c.fillText(String(n), x + size / 2, y + size / 2);
  }

  function drawMap() {
    var canvas = byId("map"), scale = M.maker_zoomed_length(CELL, zoom) / CELL;
    var width = M.maker_zoomed_length(S.columns * CELL, zoom), height = M.maker_zoomed_length(S.rows * CELL, zoom);
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    var c = canvas.getContext("2d");
    c.setTransform(scale, 0, 0, scale, 0, 0);
    c.imageSmoothingEnabled = false;
    for (var row = 0; row < S.rows; ++row)
      for (var column = 0; column < S.columns; ++column) drawTile(c, cells[row * 40 + column], column * CELL, row * CELL, CELL);
    c.drawImage(images.standing, S.startX * CELL, S.startY * CELL, CELL, CELL);
    S.bananas.forEach(function (b, i) {
      c.drawImage(images.food, b[0] * CELL, b[1] * CELL, CELL, CELL);
      c.fillStyle = "#000";
      c.font = "bold 11px sans-serif";
      c.textAlign = "right";
      c.textBaseline = "bottom";
      c.fillText(String(i + 1), b[0] * CELL + CELL - 1, b[1] * CELL + CELL);
    });
    if (S.rectangle) {
      var r = S.rectangle;
      c.strokeStyle = "#06c";
      c.lineWidth = 2 / scale;
      c.strokeRect(r[0] * CELL, r[1] * CELL, (r[2] - r[0] + 1) * CELL, (r[3] - r[1] + 1) * CELL);
    }
    if (solveMarks && solveMarks.stage === S.current) {
      var path = solveMarks.path;
      if (path.length) {
        c.strokeStyle = "rgba(255, 0, 160, 0.85)";
        c.lineWidth = 3 / scale;
        c.beginPath();
        path.forEach(function (p, i) { if (i) c.lineTo(p[0], p[1]); else c.moveTo(p[0], p[1]); });
        c.stroke();
        if (solveMarks.at >= 0) {
          var p = path[Math.min(solveMarks.at, path.length - 1)];
          c.drawImage(images.standing, p[0] - 14, p[1] - 15, CELL, CELL);
        }
      }
      c.strokeStyle = "#e00";
      c.lineWidth = 4 / scale;
      solveMarks.unreachable.forEach(function (b) {
        c.beginPath();
        c.moveTo(b[0] * CELL + 4, b[1] * CELL + 4);
        c.lineTo(b[0] * CELL + CELL - 4, b[1] * CELL + CELL - 4);
        c.moveTo(b[0] * CELL + CELL - 4, b[1] * CELL + 4);
        c.lineTo(b[0] * CELL + 4, b[1] * CELL + CELL - 4);
        c.stroke();
      });
    }
    if (dragMarker && dragMarker.point) {
      c.globalAlpha = 0.6;
      c.drawImage(dragMarker.marker < 0 ? images.standing : images.food,
                  dragMarker.point.x - CELL / 2, dragMarker.point.y - CELL / 2, CELL, CELL);
      c.globalAlpha = 1;
    }
    byId("zoom").textContent = zoom + " %";
  }

  function drawPalette() {
    var palette = byId("palette");
    if (!palette.children.length) {
      for (var n = 0; n < 10; ++n) {
        var tile = document.createElement("canvas");
        tile.width = tile.height = CELL;
        tile.dataset.tile = n;
        tile.addEventListener("click", function (e) { M.maker_select_tile(+e.target.dataset.tile); refresh(); });
        palette.appendChild(tile);
      }
    }
    Array.prototype.forEach.call(palette.children, function (tile, n) {
      drawTile(tile.getContext("2d"), n, 0, 0, CELL);
      tile.classList.toggle("selected", n === S.tile);
    });
  }

  var shownTitles = null;
  function showDocument() {
    var list = byId("stages");
    var titles = JSON.stringify(S.titles);
    if (titles !== shownTitles) {
      shownTitles = titles;
      list.textContent = "";
      S.titles.forEach(function (title, i) {
        var option = document.createElement("option");
        option.value = i;
        option.textContent = (i + 1) + ". " + title;
        list.appendChild(option);
      });
    }
    list.selectedIndex = S.current - 1;
    var title = byId("title");
    if (document.activeElement !== title) title.value = S.title;
    byId("start-position").textContent = S.startText;
    [["width", S.width], ["height", S.height], ["bananas", S.bananaCount]].forEach(function (pair) {
      if (document.activeElement !== byId(pair[0])) byId(pair[0]).value = pair[1];
    });
    byId("friction").value = S.friction;
    byId("friction-value").textContent = S.friction;
    byId("lives").value = S.lives;
    byId("lives-value").textContent = S.lives;
    byId("settings").style.background = colour(S.back);
    byId("settings").style.color = colour(S.label);
    var hex = function (v) { return ("0" + v.toString(16)).slice(-2); };
    byId("back").value = "#" + hex(S.back & 255) + hex(S.back >> 8 & 255) + hex(S.back >> 16 & 255);
    byId("bitmap-path").textContent = S.bitmapPath;
    byId("undo").disabled = !S.undo;
    byId("redo").disabled = !S.redo;
    byId("undo").textContent = plain(qsTranslate("MakerPage", "元に戻す(&U)")) + (S.undo ? " " + S.undo : "");
    byId("redo").textContent = plain(qsTranslate("MakerPage", "やり直し(&R)")) + (S.redo ? " " + S.redo : "");
    byId("remove-stage").disabled = S.count <= 1;
    document.title = (S.dirty ? "*" : "") + (S.untitled ? S.untitledName : baseName(S.path)) + " - " +
                     qsTranslate("MakerPage", "ぷりもステージメーカー");
    document.body.dataset.dirty = S.dirty;
  }

  // Everything drawn again from the document; then the messages the
  // editor gave, and the document kept.
  function refresh() {
    S = JSON.parse(string(M.maker_state()));
    cells = new Int16Array(M.memory.buffer, M.maker_cells(), 40 * 40).slice();
    showDocument();
    drawPalette();
    drawMap();
    showMessages();
    keep();
  }

  // --- Messages -------------------------------------------------------------------
  function notify(text, isError) {
    byId("notice-text").textContent = text;
    byId("notice").classList.toggle("error", !!isError);
    byId("link-output").hidden = true;
    byId("notice").hidden = false;
  }
  function showMessages() {
    var messages = JSON.parse(string(M.maker_messages()));
    if (!messages.length) return;
    notify(messages.map(function (m) { return m.text; }).join("\n"), messages.some(function (m) { return m.icon === 1; }));
  }

  // --- The document kept in this browser ----------------------------------------------
  var offered = null, keepTimer = 0, kept = 0;
  function keepNow() {
    keepTimer = 0;
    if (offered) return;  // the document kept before waits for its answer
    var bytes = compose(false);
    if (!bytes) return;
    var record = {name: S.untitled ? "" : S.path, data: bytesBase64(bytes), stage: S.current, bitmaps: {}};
    if (S.tiles === "file") {
      var name = baseName(S.tileFile);
      var file = files["/" + name];
      if (file && file.length < 2 * 1024 * 1024) record.bitmaps[name] = bytesBase64(file);
    }
    try {
      localStorage.setItem(STORE, JSON.stringify(record));
    } catch (e) {
      delete record.bitmaps;  // the picture is left out before the document is
      try { localStorage.setItem(STORE, JSON.stringify(record)); } catch (e2) { return; }
    }
    document.body.dataset.kept = ++kept;
  }
  function keep() {
    if (!keepTimer) keepTimer = setTimeout(keepNow, 200);
  }
  function offerKept() {
    var text = null;
    try { text = localStorage.getItem(STORE); } catch (e) { return; }
    if (!text) return;
    try { offered = JSON.parse(text); } catch (e) { offered = null; return; }
    byId("offer").hidden = false;
    showOffer();
  }
  function showOffer() {
    if (!offered) return;
    byId("offer-text").textContent = arg(qsTranslate("MakerPage", "前に編集していた %1 がこのブラウザに残っています。"),
                                         [offered.name ? baseName(offered.name) : qsTranslate("EditorCore", "無題")]);
  }
  function answerOffer(reopen) {
    var record = offered;
    offered = null;
    byId("offer").hidden = true;
    if (reopen && record) {
      Object.keys(record.bitmaps || {}).forEach(function (name) {
        var bytes = base64Bytes(record.bitmaps[name]);
        files["/" + name] = bytes;
        decodePicture(name, bytes);
      });
      var ready = Promise.all(Object.keys(record.bitmaps || {}).map(function (name) { return pictureLoads[name]; }));
      return ready.then(function () {
        if (openBytes(record.name ? baseName(record.name) : "untitled.stg", base64Bytes(record.data), !record.name)) {
          if (record.stage > 1) M.maker_select_stage(record.stage - 1);
          refresh();
        }
      });
    }
    keep();
    return Promise.resolve();
  }

  // --- Opening -------------------------------------------------------------------------
  var pictureLoads = {};
  function decodePicture(name, bytes) {
    pictureLoads[name] = createImageBitmap(new Blob([bytes])).then(function (bitmap) {
      pictures[name] = bitmap;
      return true;
    }, function () {
      delete files["/" + name];  // no picture: the editor finds no file
      return false;
    });
    return pictureLoads[name];
  }
  function confirmDiscard() {
    if (!S.dirty) return true;
    return window.confirm(arg(qsTranslate("MakerPage", "%1 の変更は保存されていません。変更を捨てて続けますか？"),
                              [S.untitled ? S.untitledName : baseName(S.path)]));
  }
  // Opens stage file bytes under a file name; false when the reader refuses
  // them (the document stays, the reason is shown).
  function openBytes(name, bytes, untitled) {
    files["/" + name] = bytes;
    var opened = withString(name, function (p) { return M.maker_open(p); }) === 1;
    if (opened) {
      if (untitled) withString(qsTranslate("EditorCore", "無題"), function (p) { M.maker_set_path(p); });
      solveMarks = null;
      proven = {};
      byId("notice").hidden = true;
    }
    refresh();
    return opened;
  }
  function isStageFile(name) { return /\.(stg|myg)$/i.test(name); }
  function openFiles(list) {
    var chosen = Array.prototype.slice.call(list);
    var stageFile = chosen.filter(function (f) { return isStageFile(f.name); })[0];
    var others = chosen.filter(function (f) { return !isStageFile(f.name); });
    if (stageFile && !confirmDiscard()) return Promise.resolve();
    return Promise.all(others.map(function (f) {
      return f.arrayBuffer().then(function (buffer) {
        var bytes = new Uint8Array(buffer);
        files["/" + f.name] = bytes;
        return decodePicture(f.name, bytes);
      });
    })).then(function () {
      if (stageFile) return stageFile.arrayBuffer().then(function (b) { openBytes(stageFile.name, new Uint8Array(b)); });
      if (others.length) setTileBitmap(others[0].name);
    });
  }
  function setTileBitmap(name) {
    withString(name, function (p) { M.maker_tile_bitmap(p); });
    refresh();
  }
  function openShipped(name) {
    var set = shipped.filter(function (s) { return s.name === name; })[0];
    if (!set || !confirmDiscard()) return;
    files["/" + set.bitmap] = base64Bytes(art.tiles[set.tiles].split(",")[1]);
    pictures[set.bitmap] = images[set.tiles];
    openBytes(set.name, base64Bytes(set.data));
  }
  // "#set=DATA": the player's link format.
  function openAddress() {
    var address = /^#set=(.*)$/.exec(location.hash);
    if (!address) return null;
    var packed = fromBase64Url(address[1]);
    if (packed === null) {
      notify(qsTranslate("MakerPage", "アドレスのステージセットが base64url ではありません。"), true);
      return Promise.resolve(true);
    }
    return inflateRaw(packed).then(function (bytes) {
      openBytes("set.stg", bytes);
      return true;
    }, function () {
      notify(qsTranslate("MakerPage", "アドレスのステージセットを展開できません。"), true);
      return true;
    });
  }

  // --- Saving and sharing -------------------------------------------------------------------
  function download(name, bytes, type) {
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], {type: type}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }
  function fileName(extension) {
    var name = S.untitled ? S.untitledName + ".stg" : baseName(S.path);
    return extension ? name.replace(/\.[^.]*$/, "") + extension : name;
  }
  function save() {
    var bytes = compose(true);
    if (!bytes) return;
    download(fileName(), bytes, "application/octet-stream");
    refresh();
  }
  // The stages not proven clearable as the set now stands.
  function unproven(bytes) {
    var data = bytesBase64(bytes), out = [];
    for (var n = 1; n <= S.count; ++n) if (proven[n] !== data) out.push(n);
    return out;
  }
  function sharedNotice(text, bytes) {
    var left = unproven(bytes);
    return left.length ? text + "\n" + arg(qsTranslate("MakerPage", "ｸﾘｱできると確かめていないステージ: %1"), [left.join(", ")]) : text;
  }
  function copyLink(forEditor) {
    var bytes = compose(false);
    if (!bytes) return Promise.resolve();
    return deflateRaw(bytes).then(function (packed) {
      var base = forEditor ? location.href.split("#")[0] : new URL("plimo.html", location.href).href;
      var link = base + "#set=" + base64Url(packed);
      var copied = navigator.clipboard && navigator.clipboard.writeText ? navigator.clipboard.writeText(link) : Promise.reject();
      var show = function (ok) {
        notify(sharedNotice(ok ? qsTranslate("MakerPage", "リンクをコピーしました。") : qsTranslate("MakerPage", "リンク:"), bytes));
        var output = byId("link-output");
        output.value = link;
        output.hidden = false;
        if (!ok) output.select();
      };
      return copied.then(function () { show(true); }, function () { show(false); });
    });
  }
  function exportPage() {
    var bytes = compose(false);
    if (!bytes) return Promise.resolve();
    return Promise.all([inflateRaw(base64Bytes(byId("maker-player").textContent)), deflateRaw(bytes)]).then(function (both) {
      var page = decoder.decode(both[0]);
      var holder = '<script id="plimo-set" type="text/plain"></script>';
      var at = page.indexOf(holder);
      if (at < 0) { notify(qsTranslate("MakerPage", "このページのプレイヤーにはステージセットを入れる場所がありません。"), true); return; }
      var attribute = fileName().replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
      var filled = page.slice(0, at) + '<script id="plimo-set" type="text/plain" data-name="' + attribute + '">' +
                   base64Url(both[1]) + "</script>" + page.slice(at + holder.length);
      download(fileName(".html"), filled, "text/html");
      notify(sharedNotice(arg(qsTranslate("MakerPage", "%1 を書き出しました。"), [fileName(".html")]), bytes));
    });
  }

  // --- The map's pointer ----------------------------------------------------------------------
  var map = byId("map"), scroller = byId("map-scroll");
  var painting = null;   // the pointer painting
  var pending = null;    // a finger that may yet become a pinch
  var touches = {};      // the fingers on the map
  var pinch = null;

  function picturePoint(e) {
    var box = map.getBoundingClientRect();
    return {x: M.maker_picture_pixel(Math.floor(e.clientX - box.left), zoom),
            y: M.maker_picture_pixel(Math.floor(e.clientY - box.top), zoom)};
  }
  function held(e) { return e.pointerType === "touch" ? 1 : ((e.buttons & 1) ? 1 : 0) | ((e.buttons & 2) ? 2 : 0); }
  function beginPress(e) {
    var p = picturePoint(e);
    var marker = M.maker_marker_at(p.x, p.y);
    if (marker !== -2 && e.button === 0 && !e.shiftKey && !e.ctrlKey && !e.metaKey) {
      dragMarker = {marker: marker, point: null, id: e.pointerId};
      return;
    }
    var kind = e.shiftKey ? 1 : (e.ctrlKey || e.metaKey) ? 2 : 0;
    M.maker_press(p.x, p.y, e.button === 2 ? 1 : 0, kind);
    painting = {id: e.pointerId, last: p};
    refresh();
  }
  function moveTo(e) {
    var p = picturePoint(e);
    if (dragMarker && dragMarker.id === e.pointerId) {
      dragMarker.point = p;
      drawMap();
    } else if (painting && painting.id === e.pointerId) {
      painting.last = p;
      M.maker_move(p.x, p.y, held(e));
      refresh();
    }
  }
  function release(e) {
    var p = picturePoint(e);
    if (dragMarker && dragMarker.id === e.pointerId) {
      var marker = dragMarker.marker;
      dragMarker = null;
      M.maker_drop(marker, p.x, p.y);
      refresh();
    } else if (painting && painting.id === e.pointerId) {
      painting = null;
      M.maker_release(p.x, p.y);
      refresh();
    }
  }
  function fingerCount() { return Object.keys(touches).length; }
  function startPinch() {
    var points = Object.keys(touches).map(function (k) { return touches[k]; });
    var a = points[0], b = points[1];
    pinch = {distance: Math.hypot(a.x - b.x, a.y - b.y) || 1, zoom: zoom, x: (a.x + b.x) / 2, y: (a.y + b.y) / 2};
  }
  map.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  map.addEventListener("pointerdown", function (e) {
    map.setPointerCapture(e.pointerId);
    if (e.pointerType !== "touch") { beginPress(e); return; }
    touches[e.pointerId] = {x: e.clientX, y: e.clientY};
    if (fingerCount() >= 2) {
      // A second finger: the map pans and zooms; a touch not yet painting
      // never paints, one painting ends.
      if (pending) { clearTimeout(pending.timer); pending = null; }
      if (painting) {
        M.maker_release(painting.last.x, painting.last.y);
        painting = null;
        refresh();
      }
      dragMarker = null;
      startPinch();
      return;
    }
    var down = e;
    pending = {event: down, timer: setTimeout(function () { if (pending) { pending = null; beginPress(down); } }, 120)};
  });
  map.addEventListener("pointermove", function (e) {
    if (e.pointerType === "touch" && touches[e.pointerId]) {
      touches[e.pointerId] = {x: e.clientX, y: e.clientY};
      if (pinch && fingerCount() >= 2) {
        var points = Object.keys(touches).map(function (k) { return touches[k]; });
        var a = points[0], b = points[1];
        var x = (a.x + b.x) / 2, y = (a.y + b.y) / 2;
        setZoom(M.maker_zoom_step(Math.round(pinch.zoom * Math.hypot(a.x - b.x, a.y - b.y) / pinch.distance), 0));
        scroller.scrollLeft -= x - pinch.x;
        scroller.scrollTop -= y - pinch.y;
        pinch.x = x;
        pinch.y = y;
        return;
      }
      if (pending) {
        var d = pending.event;
        if (Math.hypot(e.clientX - d.clientX, e.clientY - d.clientY) < 8) return;
        clearTimeout(pending.timer);
        pending = null;
        beginPress(d);
      }
    }
    moveTo(e);
  });
  function pointerEnds(e) {
    if (e.pointerType === "touch") {
      delete touches[e.pointerId];
      if (pinch) { if (fingerCount() === 0) pinch = null; return; }
      if (pending) {
        clearTimeout(pending.timer);
        var d = pending.event;
        pending = null;
        beginPress(d);  // a tap paints one cell
      }
    }
    release(e);
  }
  map.addEventListener("pointerup", pointerEnds);
  map.addEventListener("pointercancel", pointerEnds);
  scroller.addEventListener("wheel", function (e) {
    if (!e.ctrlKey) return;
    e.preventDefault();
    setZoom(M.maker_zoom_step(zoom, e.deltaY < 0 ? 1 : -1));
  }, {passive: false});

  function setZoom(percent) {
    if (percent === zoom) return;
    zoom = percent;
    drawMap();
  }

  // --- Proving -----------------------------------------------------------------------------------
  var solving = null;
  function secondsText(ms) { return (ms / 1000).toFixed(1); }
  function solveStage() {
    var bytes = compose(false);
    if (!bytes) return;
    stopSolving();
    var stage = S.current, started = performance.now();
    var data = bytesBase64(bytes);
    var job = {worker: new Worker(workerUrl()), stage: stage, states: 0, ticks: 0, first: 0};
    solving = job;
    solveMarks = null;
    drawMap();
    var dialog = byId("solve-window");
    byId("solve-play").disabled = true;
    byId("solve-cancel").textContent = qsTranslate("FormSolve", "ｷｬﾝｾﾙ");
    byId("solve-text").textContent = arg(qsTranslate("FormSolve", "ｽﾃｰｼﾞ %1 を調べています…"), [stage]);
    byId("solve-progress").value = 0;
    if (!dialog.open) dialog.show();
    job.timer = setInterval(function () {
      var ms = performance.now() - started;
      byId("solve-progress").value = Math.min(100, ms / (SOLVE_SECONDS * 10));
      byId("solve-text").textContent = arg(qsTranslate("FormSolve", "調べています… %1 状態 (%2 ﾃｨｯｸ先まで), %3 秒"),
                                           [job.states, job.ticks, secondsText(ms)]);
    }, 100);
    job.worker.onmessage = function (event) {
      var m = event.data;
      if (m.progress) { job.states = m.progress.states; job.ticks = m.progress.ticks; }
      else if (m.first) job.first = m.first;
      else if (m.result) finishSolving(job, m.result, data);
      else if (m.failed) finishSolving(job, {result: "unknown", error: "memory", states: job.states, ms: performance.now() - started,
                                             unreachable: [], path: []}, data);
    };
    job.worker.postMessage({module: compiled, bytes: bytes, stage: stage, seconds: SOLVE_SECONDS, megabytes: SOLVE_MEGABYTES});
  }
  function stopSolving() {
    if (!solving) return;
    clearInterval(solving.timer);
    solving.worker.terminate();
    solving = null;
  }
  function finishSolving(job, r, data) {
    if (solving !== job) return;
    stopSolving();
    byId("solve-cancel").textContent = qsTranslate("FormSolve", "閉じる");
    byId("solve-progress").value = 100;
    var searched = arg(qsTranslate("FormSolve", "%1 状態を %2 秒で調べました。"), [r.states, secondsText(r.ms)]);
    var text;
    solveMarks = {stage: job.stage, path: [], unreachable: [], at: -1};
    if (r.result === "cleared" && r.fewest) pars[job.stage] = {data: data, ticks: r.ticks};
    if (r.result === "error") {
      text = arg(qsTranslate("FormSolve", "調べられません: %1"), [r.error]);
    } else if (r.result === "cleared") {
      proven[job.stage] = data;
      solveMarks.path = r.path;
      byId("solve-play").disabled = !r.path.length;
      text = arg(r.fewest ? qsTranslate("FormSolve", "ｸﾘｱできます。最短 %1 ﾃｨｯｸ (%2 秒) のﾙｰﾄをﾏｯﾌﾟに示しました。\n")
                          : qsTranslate("FormSolve", "ｸﾘｱできます。%1 ﾃｨｯｸ (%2 秒) のﾙｰﾄをﾏｯﾌﾟに示しました (最短かどうかは時間内にわかりませんでした)。\n"),
                 [r.ticks, secondsText(r.ticks * TICK_MS)]) + searched;
    } else if (r.result === "impossible") {
      solveMarks.unreachable = r.unreachable;
      var named = r.unreachable.map(function (b) {
        var index = S.bananas.findIndex(function (c) { return c[0] === b[0] && c[1] === b[1]; });
        return arg(qsTranslate("MakerPage", "ﾊﾞﾅﾅ %1 (%2, %3)"), [index + 1, b[0], b[1]]);
      });
      text = arg(qsTranslate("FormSolve", "ｸﾘｱできません。×印のﾊﾞﾅﾅ (%1 本) はどうやっても取れません。\n"), [r.unreachable.length]) +
             arg(qsTranslate("MakerPage", "取れないﾊﾞﾅﾅ: %1"), [named.join(", ")]) + "\n" + searched;
    } else {
      text = (r.cancelled ? qsTranslate("FormSolve", "中止しました。")
              : r.error ? arg(qsTranslate("FormSolve", "わかりませんでした (%1)。"), [r.error])
              : qsTranslate("FormSolve", "時間内にはわかりませんでした。")) + "\n" + searched;
    }
    byId("solve-text").textContent = text;
    document.body.dataset.solved = r.result;
    drawMap();
  }
  var routeTimer = 0;
  function playRoute() {
    if (!solveMarks || !solveMarks.path.length) return;
    clearInterval(routeTimer);
    solveMarks.at = 0;
    routeTimer = setInterval(function () {
      if (++solveMarks.at >= solveMarks.path.length) { clearInterval(routeTimer); solveMarks.at = -1; }
      drawMap();
    }, TICK_MS);
  }
  function closeSolving() {
    if (solving) {
      stopSolving();
      byId("solve-text").textContent = qsTranslate("FormSolve", "中止しました。");
      byId("solve-cancel").textContent = qsTranslate("FormSolve", "閉じる");
      return;
    }
    clearInterval(routeTimer);
    solveMarks = null;
    byId("solve-window").close();
    drawMap();
  }
  var workerBlob = null;
  function workerUrl() {
    if (!workerBlob) workerBlob = URL.createObjectURL(new Blob([byId("maker-worker").textContent], {type: "text/javascript"}));
    return workerBlob;
  }

  // --- Controls ---------------------------------------------------------------------------------
  function applyTexts() {
    var t = function (id, text) { byId(id).textContent = plain(text); };
    document.documentElement.lang = english ? "en" : "ja";
    t("new", qsTranslate("MakerPage", "新規作成"));
    t("open", qsTranslate("MakerPage", "開く..."));
    t("save", qsTranslate("MakerPage", "保存"));
    t("copy-link", qsTranslate("MakerPage", "リンクをコピー"));
    t("edit-link", qsTranslate("MakerPage", "編集用リンク"));
    t("export", qsTranslate("MakerPage", "Webページとして書き出す"));
    t("test-play", qsTranslate("MakerPage", "テストプレイ"));
    t("solve", qsTranslate("MakerPage", "ｸﾘｱできるか調べる"));
    t("palette-caption", qsTranslate("FormToolBox", "ﾂｰﾙﾎﾞｯｸｽ"));
    t("stages-caption", qsTranslate("FormOption", "ステージ(&S)"));
    t("add-stage", qsTranslate("FormOption", "ステージの追加"));
    t("remove-stage", qsTranslate("EditorCore", "ステージの削除"));
    t("title-caption", qsTranslate("FormOption", "タイトル(&T)"));
    t("size-caption", qsTranslate("FormOption", "ステージのサイズ変更"));
    t("width-caption", qsTranslate("FormStageSize", "幅(&W):"));
    t("height-caption", qsTranslate("FormStageSize", "高さ(&H):"));
    t("bananas-caption", qsTranslate("FormStageSize", "バナナの数(&B):"));
    t("settings-caption", qsTranslate("FormPict", "設定"));
    t("friction-caption", qsTranslate("FormPict", "摩擦力(&F):"));
    t("lives-caption", qsTranslate("FormPict", "残り人数(&R):"));
    t("back-caption", qsTranslate("FormPict", "背景色(&B)"));
    t("bitmap", qsTranslate("FormPict", "ﾋﾞｯﾄﾏｯﾌﾟ読み込み(&O)"));
    t("offer-open", qsTranslate("MakerPage", "開く"));
    t("offer-drop", qsTranslate("MakerPage", "捨てる"));
    t("solve-caption", qsTranslate("FormSolve", "ｸﾘｱできるか調べる"));
    t("solve-play", qsTranslate("FormSolve", "再生(&P)"));
    t("play-caption", qsTranslate("MakerPage", "テストプレイ"));
    t("play-close", qsTranslate("FormSolve", "閉じる"));
    byId("hint").textContent = qsTranslate("MakerPage", "1本指: 塗る。2本指: 動かす・拡大縮小。マーカーはドラッグで動かします。") +
                               qsTranslate("FormToolBox", "\n左ﾄﾞﾗｯｸﾞ: ﾏｯﾌﾟに塗る（右ﾎﾞﾀﾝ: 消す）\nShift+ﾄﾞﾗｯｸﾞ: 四角形に塗る（右ﾎﾞﾀﾝ: 四角形を消す）\nCtrl+ｸﾘｯｸ: 同じﾀｲﾙのつながった所を塗りつぶす\nCtrl+ﾎｲｰﾙ, Ctrl++, Ctrl+-: ﾏｯﾌﾟの拡大・縮小（Ctrl+0: 等倍）");
    var sets = byId("sets");
    sets.textContent = "";
    var first = document.createElement("option");
    first.value = "";
    first.textContent = qsTranslate("MakerPage", "見本のステージセット…");
    sets.appendChild(first);
    shipped.forEach(function (set) {
      var option = document.createElement("option");
      option.value = option.textContent = set.name;
      sets.appendChild(option);
    });
    byId("language").value = english ? "en" : "ja";
    showOffer();
  }
  function setLanguage(toEnglish) {
    english = toEnglish;
    M.maker_language(english ? 1 : 0);
    applyTexts();
    shownTitles = null;
    refresh();
  }

  function bind() {
    var on = function (id, type, handler) { byId(id).addEventListener(type, handler); };
    on("new", "click", function () { if (confirmDiscard()) { M.maker_new(); solveMarks = null; proven = {}; refresh(); } });
    on("open", "click", function () { byId("file").click(); });
    on("file", "change", function (e) { openFiles(e.target.files); e.target.value = ""; });
    on("sets", "change", function (e) { openShipped(e.target.value); e.target.value = ""; });
    on("save", "click", save);
    on("copy-link", "click", function () { copyLink(false); });
    on("edit-link", "click", function () { copyLink(true); });
    on("export", "click", exportPage);
    on("undo", "click", function () { M.maker_undo(); refresh(); });
    on("redo", "click", function () { M.maker_redo(); refresh(); });
    on("solve", "click", solveStage);
    on("solve-cancel", "click", closeSolving);
    on("solve-play", "click", playRoute);
    on("test-play", "click", testPlay);
    on("play-close", "click", stopPlay);
    on("zoom-in", "click", function () { setZoom(M.maker_zoom_step(zoom, 1)); });
    on("zoom-out", "click", function () { setZoom(M.maker_zoom_step(zoom, -1)); });
    on("language", "change", function (e) {
      try { localStorage.setItem(LANGUAGE_STORE, e.target.value); } catch (err) { /* kept for this visit only */ }
      setLanguage(e.target.value === "en");
    });
    on("notice-close", "click", function () { byId("notice").hidden = true; });
    on("offer-open", "click", function () { answerOffer(true); });
    on("offer-drop", "click", function () { answerOffer(false); });
    on("stages", "change", function (e) { M.maker_select_stage(e.target.selectedIndex); refresh(); });
    on("add-stage", "click", function () { M.maker_add_stage(); refresh(); });
    on("remove-stage", "click", function () { M.maker_remove_stage(); refresh(); });
    on("stage-up", "click", function () { M.maker_move_stage(-1); refresh(); });
    on("stage-down", "click", function () { M.maker_move_stage(1); refresh(); });
    on("title", "input", function (e) {
      var title = withString(e.target.value, function (p) { return string(M.maker_title(p)); });
      if (title !== e.target.value) e.target.value = title;
      refresh();
    });
    on("title", "blur", function () { M.maker_end_merging(); });
    on("apply-size", "click", function () {
      M.maker_stage_size(+byId("width").value, +byId("height").value, +byId("bananas").value);
      refresh();
    });
    on("friction", "input", function (e) { M.maker_friction(+e.target.value, 1); refresh(); });
    on("friction", "change", function () { M.maker_end_merging(); });
    on("lives", "input", function (e) { M.maker_lives(+e.target.value, 1); refresh(); });
    on("lives", "change", function () { M.maker_end_merging(); });
    on("back", "change", function (e) {
      var v = e.target.value;
      M.maker_back_colour(parseInt(v.slice(1, 3), 16) | parseInt(v.slice(3, 5), 16) << 8 | parseInt(v.slice(5, 7), 16) << 16);
      refresh();
    });
    on("bitmap", "click", function () { byId("bitmap-file").click(); });
    on("bitmap-file", "change", function (e) {
      var f = e.target.files[0];
      e.target.value = "";
      if (!f) return;
      f.arrayBuffer().then(function (b) {
        var bytes = new Uint8Array(b);
        files["/" + f.name] = bytes;
        return decodePicture(f.name, bytes);
      }).then(function () { setTileBitmap(f.name); });
    });
    document.addEventListener("dragover", function (e) { e.preventDefault(); });
    document.addEventListener("drop", function (e) {
      e.preventDefault();
      if (e.dataTransfer && e.dataTransfer.files.length) openFiles(e.dataTransfer.files);
    });
    document.addEventListener("keydown", function (e) {
      if (playing) return;  // the test play takes the keys
      var key = e.key, ctrl = e.ctrlKey || e.metaKey;
      var typing = e.target.tagName === "INPUT" && e.target.type !== "range" && e.target.type !== "color";
      if (key === "F5") { e.preventDefault(); testPlay(); }
      else if (key === "F6") { e.preventDefault(); solveStage(); }
      else if (ctrl && !typing && (key === "z" || key === "Z") && !e.shiftKey) { e.preventDefault(); M.maker_undo(); refresh(); }
      else if (ctrl && !typing && (key === "y" || key === "Y" || ((key === "z" || key === "Z") && e.shiftKey))) { e.preventDefault(); M.maker_redo(); refresh(); }
      else if (ctrl && (key === "+" || key === "=" || key === ";")) { e.preventDefault(); setZoom(M.maker_zoom_step(zoom, 1)); }
      else if (ctrl && key === "-") { e.preventDefault(); setZoom(M.maker_zoom_step(zoom, -1)); }
      else if (ctrl && key === "0") { e.preventDefault(); setZoom(100); }
      else if (ctrl && (key === "s" || key === "S")) { e.preventDefault(); save(); }
      else if (ctrl && (key === "o" || key === "O")) { e.preventDefault(); byId("file").click(); }
    });
    window.addEventListener("pagehide", function () { if (keepTimer) { clearTimeout(keepTimer); keepNow(); } });
  }

  // --- Test play (play.js) ---------------------------------------------------------------
  var playing = null;
  function testPlay() { if (PlimoMaker.testPlay) PlimoMaker.testPlay(); }
  function stopPlay() { if (PlimoMaker.stopPlay) PlimoMaker.stopPlay(); }

  // --- Start-up ------------------------------------------------------------------------------------
  function loadImage(url) {
    return new Promise(function (resolve, reject) {
      var image = new Image();
      image.onload = function () { resolve(image); };
      image.onerror = reject;
      image.src = url;
    });
  }
  function start() {
    var stored = null;
    try { stored = localStorage.getItem(LANGUAGE_STORE); } catch (e) { stored = null; }
    english = stored ? stored === "en" : !/^ja\b/i.test(navigator.language || "ja");
    var pictureNames = ["builtin", "basic", "expert", "nonoil"];
    var loading = pictureNames.map(function (name) {
      return loadImage(art.tiles[name]).then(function (image) { images[name] = image; });
    }).concat([loadImage(art.food).then(function (i) { images.food = i; }),
               loadImage(art.standing).then(function (i) { images.standing = i; }),
               loadImage(art.sprites).then(function (i) { images.sprites = i; })]);
    var module = inflateRaw(base64Bytes(byId("maker-wasm").textContent)).then(function (bytes) { return WebAssembly.compile(bytes); });
    return Promise.all([module].concat(loading)).then(function (loaded) {
      compiled = loaded[0];
      var imports = wasi.imports();
      imports.wasi_snapshot_preview1.fd_fdstat_set_flags = function () { return 0; };
      imports.maker = {progress: function () {}, first: function () {}};
      return WebAssembly.instantiate(compiled, imports);
    }).then(function (instance) {
      M = instance.exports;
      wasi.memory = M.memory;
      M._initialize();
      M.maker_language(english ? 1 : 0);
      applyTexts();
      bind();
      refresh();
      // The document kept before is offered first: a set opened from the
      // address does not take its place until the offer is answered.
      offerKept();
      return openAddress();
    }).then(function () {
      document.body.dataset.ready = "1";
    }, function (error) {
      notify(String(error && error.message || error), true);
      throw error;
    });
  }

  // One stage solved in a worker as F6 solves it, for the benchmark: the
  // milliseconds to the first route found (the search for the shortest
  // that would follow is not waited for).
  function benchSolve(bytes, stage, seconds) {
    return new Promise(function (resolve) {
      var worker = new Worker(workerUrl());
      worker.onmessage = function (event) {
        var m = event.data;
        if (m.first !== undefined) resolve({ms: m.ms, ticks: m.first, result: "cleared"});
        else if (m.result) resolve({ms: m.result.workerMs, ticks: m.result.ticks, result: m.result.result});
        else if (m.failed) resolve({ms: -1, result: m.failed});
        else return;
        worker.terminate();
      };
      worker.postMessage({module: compiled, bytes: bytes, stage: stage, seconds: seconds, megabytes: SOLVE_MEGABYTES});
    });
  }

  var api = {
    start: start,
    benchSolve: benchSolve,
    module: function () { return M; },
    refresh: refresh,
    compose: compose,
    state: function () { return S; },
    files: files,
    qsTranslate: qsTranslate,
    images: images,
    pictures: pictures,
    baseName: baseName,
    colour: colour,
    bytesBase64: bytesBase64,
    // The stage's proven fewest ticks in the set's bytes as they are; -1.
    par: function (stage, data) { return pars[stage] && pars[stage].data === data ? pars[stage].ticks : -1; },
    arg: arg,
    notify: notify,
    setPlaying: function (value) { playing = value; },
  };
  return api;
})();
