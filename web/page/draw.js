// The play area's drawing: the stage picture built from its tiles, the
// bananas and the character from the sprite sheet, all from the engine
// module's view of the play field (PlayView in PlimoWeb.cpp). Drawing only:
// no input, no clock, no page controls.
"use strict";

var PlimoDraw = (function () {
  var PLAY_WIDTH = 341, PLAY_HEIGHT = 224, CELL = 32, GRID_COLUMNS = 40, GRID_ROWS = 42, BANANAS = 5;
  // The view array of the module (PlayView in PlimoWeb.cpp).
  var V = {picture: 0, mineX: 1, mineY: 2, stageX: 3, stageY: 4, stageVisible: 5, stageWidth: 6,
           stageHeight: 7, back: 8, foodVisible: 9, foodX: 14, foodY: 19, size: 24};

  // `art`: {names, sprites, tiles} as make-page.py writes it; `ready` once
  // its pictures are decoded.
  function Drawer(canvas, art) {
    this.canvas = canvas;
    this.context = canvas.getContext("2d");
    this.stage = document.createElement("canvas");
    this.zoom = 1;
    this.drawn = null;
    this.sprites = null;
    this.tiles = {};
    this.spriteIndex = {};
    var self = this;
    art.names.forEach(function (name, i) { self.spriteIndex[name] = i; });
    this.ready = Promise.all([
      picture(art.sprites).then(function (image) { self.sprites = image; }),
      Promise.all(Object.keys(art.tiles).map(function (name) {
        return picture(art.tiles[name]).then(function (image) { self.tiles[name] = image; });
      }))
    ]);
  }

  function picture(url) {
    var image = new Image();
    image.src = url;
    return image.decode ? image.decode().then(function () { return image; }, function () { return image; })
                        : Promise.resolve(image);
  }

  function colour(value) {
    return "rgb(" + (value & 255) + "," + ((value >> 8) & 255) + "," + ((value >> 16) & 255) + ")";
  }

  // The canvas's size in pixels at a whole-number zoom.
  Drawer.prototype.setZoom = function (zoom) {
    this.zoom = zoom;
    this.canvas.width = PLAY_WIDTH * zoom;
    this.canvas.height = PLAY_HEIGHT * zoom;
    this.drawn = null;
  };

  // The canvases' first drawing is slow: done early, while the module compiles.
  Drawer.prototype.warmUp = function () {
    this.context.fillStyle = "#000";
    this.context.fillRect(0, 0, this.canvas.width, this.canvas.height);
    this.stage.getContext("2d").fillRect(0, 0, 1, 1);
  };

  Drawer.prototype.tilePicture = function (shown) {
    var path = shown.string(shown.exports.plimo_tile_bitmap()) || "";
    var name = path.slice(path.lastIndexOf("/") + 1).toLowerCase().replace(/\.bmp$/, "");
    return this.tiles[name] || this.tiles.builtin;
  };

  // The stage picture: each cell a block copy of its tile, black where the
  // tile picture has none.
  Drawer.prototype.drawStage = function (view, cells, tilesImage) {
    var stage = this.stage;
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
  };

  // The character's pictures are one sheet, side by side.
  Drawer.prototype.drawSprite = function (c, index, x, y) {
    c.drawImage(this.sprites, index * CELL, 0, CELL, CELL, x, y, CELL, CELL);
  };

  // A picture of the sheet (its index) on a canvas of its own.
  Drawer.prototype.drawPicture = function (canvas, index) {
    var c = canvas.getContext("2d");
    c.clearRect(0, 0, CELL, CELL);
    this.drawSprite(c, index, 0, 0);
  };

  function sameCells(a, b) {
    for (var i = 0; i < b.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // The play field of the engine `shown`, as the module sees it now.
  Drawer.prototype.draw = function (shown) {
    var view = new Int32Array(shown.memory.buffer, shown.exports.plimo_view(), V.size);
    var cells = new Uint8Array(shown.memory.buffer, shown.exports.plimo_tiles(), GRID_COLUMNS * GRID_ROWS);
    var tilesImage = this.tilePicture(shown), drawn = this.drawn, stage = this.stage, context = this.context;
    if (!drawn || drawn.engine !== shown || drawn.tiles !== tilesImage || drawn.width !== view[V.stageWidth] ||
        drawn.height !== view[V.stageHeight] || !sameCells(drawn.cells, cells)) {
      this.drawStage(view, cells, tilesImage);
      this.drawn = {engine: shown, tiles: tilesImage, width: view[V.stageWidth], height: view[V.stageHeight],
                    cells: cells.slice()};
    }
    context.imageSmoothingEnabled = false;
    context.setTransform(this.zoom, 0, 0, this.zoom, 0, 0);
    context.fillStyle = colour(view[V.back]);
    context.fillRect(0, 0, PLAY_WIDTH, PLAY_HEIGHT);
    if (view[V.stageVisible]) {
      var x = view[V.stageX], y = view[V.stageY];
      context.save();
      context.beginPath();
      context.rect(x, y, stage.width, stage.height);
      context.clip();
      if (stage.width && stage.height) context.drawImage(stage, x, y);
      for (var i = 0; i < BANANAS; ++i) {
        if (view[V.foodVisible + i]) {
          this.drawSprite(context, this.spriteIndex.Food, x + view[V.foodX + i], y + view[V.foodY + i]);
        }
      }
      this.drawSprite(context, view[V.picture], x + view[V.mineX], y + view[V.mineY]);
      context.restore();
    }
  };

  Drawer.PLAY_WIDTH = PLAY_WIDTH;
  Drawer.PLAY_HEIGHT = PLAY_HEIGHT;
  return Drawer;
})();
