// The few WASI functions the engine module imports, over files held in
// memory: the page has no file system. Files are read-only; standard output
// and error are collected as text. Works in a browser and in node.
"use strict";

var PlimoWasi = (function () {
  var ESUCCESS = 0, EBADF = 8, EINVAL = 28, ENOENT = 44, ENOTDIR = 54, EROFS = 69, ENOSYS = 52;
  var DIRECTORY = 3, REGULAR = 4, CHARACTER = 2;
  var utf8 = new TextEncoder(), fromUtf8 = new TextDecoder();

  function Wasi(files) {
    this.files = files || {};  // "/folder/name" -> Uint8Array
    this.fds = {3: {dir: "/"}};
    this.nextFd = 4;
    this.output = "";
    this.memory = null;
  }

  Wasi.prototype.isDirectory = function (path) {
    var prefix = path.endsWith("/") ? path : path + "/";
    return Object.keys(this.files).some(function (name) { return name.startsWith(prefix); });
  };

  Wasi.prototype.resolve = function (fd, pointer, length) {
    var base = this.fds[fd];
    if (!base || base.dir === undefined) return null;
    var text = fromUtf8.decode(new Uint8Array(this.memory.buffer, pointer, length));
    var parts = (base.dir + "/" + text).split("/"), out = [];
    parts.forEach(function (part) {
      if (part === "..") out.pop();
      else if (part !== "" && part !== ".") out.push(part);
    });
    return "/" + out.join("/");
  };

  Wasi.prototype.writeStat = function (pointer, type, size) {
    var view = new DataView(this.memory.buffer);
    for (var i = 0; i < 64; i += 8) view.setBigUint64(pointer + i, 0n, true);
    view.setUint8(pointer + 16, type);
    view.setBigUint64(pointer + 24, 1n, true);
    view.setBigUint64(pointer + 32, BigInt(size), true);
  };

  Wasi.prototype.imports = function () {
    var self = this;
    var mem = function () { return new DataView(self.memory.buffer); };
    return {wasi_snapshot_preview1: {
      environ_get: function () { return ESUCCESS; },
      environ_sizes_get: function (count, size) {
        mem().setUint32(count, 0, true);
        mem().setUint32(size, 0, true);
        return ESUCCESS;
      },
      fd_prestat_get: function (fd, pointer) {
        if (fd !== 3) return EBADF;
        mem().setUint32(pointer, 0, true);
        mem().setUint32(pointer + 4, 1, true);
        return ESUCCESS;
      },
      fd_prestat_dir_name: function (fd, pointer, length) {
        if (fd !== 3 || length < 1) return EBADF;
        mem().setUint8(pointer, 47);  // "/"
        return ESUCCESS;
      },
      path_open: function (fd, dirFlags, pointer, length, openFlags, rightsBase, rightsInherit, fdFlags, fdOut) {
        var path = self.resolve(fd, pointer, length);
        if (path === null) return EBADF;
        if (openFlags & (1 | 4 | 8)) return EROFS;  // create, exclusive, truncate
        var entry;
        if (Object.prototype.hasOwnProperty.call(self.files, path)) {
          if (openFlags & 2) return ENOTDIR;
          entry = {data: self.files[path], position: 0};
        } else if (path === "/" || self.isDirectory(path)) {
          entry = {dir: path};
        } else {
          return ENOENT;
        }
        var opened = self.nextFd++;
        self.fds[opened] = entry;
        mem().setUint32(fdOut, opened, true);
        return ESUCCESS;
      },
      fd_close: function (fd) {
        if (!self.fds[fd] || fd === 3) return EBADF;
        delete self.fds[fd];
        return ESUCCESS;
      },
      fd_fdstat_get: function (fd, pointer) {
        var entry = self.fds[fd];
        var type = fd <= 2 ? CHARACTER : entry ? (entry.dir !== undefined ? DIRECTORY : REGULAR) : -1;
        if (type < 0) return EBADF;
        var view = mem();
        view.setUint8(pointer, type);
        view.setUint16(pointer + 2, 0, true);
        view.setBigUint64(pointer + 8, 0xFFFFFFFFn, true);
        view.setBigUint64(pointer + 16, 0xFFFFFFFFn, true);
        return ESUCCESS;
      },
      fd_filestat_get: function (fd, pointer) {
        var entry = self.fds[fd];
        if (fd <= 2) { self.writeStat(pointer, CHARACTER, 0); return ESUCCESS; }
        if (!entry) return EBADF;
        if (entry.dir !== undefined) self.writeStat(pointer, DIRECTORY, 0);
        else self.writeStat(pointer, REGULAR, entry.data.length);
        return ESUCCESS;
      },
      path_filestat_get: function (fd, flags, pointer, length, out) {
        var path = self.resolve(fd, pointer, length);
        if (path === null) return EBADF;
        if (Object.prototype.hasOwnProperty.call(self.files, path)) {
          self.writeStat(out, REGULAR, self.files[path].length);
        } else if (path === "/" || self.isDirectory(path)) {
          self.writeStat(out, DIRECTORY, 0);
        } else {
          return ENOENT;
        }
        return ESUCCESS;
      },
      fd_read: function (fd, iovs, count, readOut) {
        var entry = self.fds[fd];
        if (!entry || !entry.data) return EBADF;
        var view = mem(), total = 0;
        for (var i = 0; i < count; ++i) {
          var at = view.getUint32(iovs + i * 8, true), size = view.getUint32(iovs + i * 8 + 4, true);
          var chunk = entry.data.subarray(entry.position, entry.position + size);
          new Uint8Array(self.memory.buffer, at, chunk.length).set(chunk);
          entry.position += chunk.length;
          total += chunk.length;
          if (chunk.length < size) break;
        }
        view.setUint32(readOut, total, true);
        return ESUCCESS;
      },
      fd_seek: function (fd, offset, whence, out) {
        var entry = self.fds[fd];
        if (!entry || !entry.data) return EBADF;
        var base = whence === 0 ? 0 : whence === 1 ? entry.position : entry.data.length;
        var position = base + Number(offset);
        if (position < 0) return EINVAL;
        entry.position = position;
        mem().setBigUint64(out, BigInt(position), true);
        return ESUCCESS;
      },
      fd_write: function (fd, iovs, count, writtenOut) {
        if (fd !== 1 && fd !== 2) return EBADF;
        var view = mem(), total = 0;
        for (var i = 0; i < count; ++i) {
          var at = view.getUint32(iovs + i * 8, true), size = view.getUint32(iovs + i * 8 + 4, true);
          self.output += fromUtf8.decode(new Uint8Array(self.memory.buffer, at, size));
          total += size;
        }
        view.setUint32(writtenOut, total, true);
        return ESUCCESS;
      },
      proc_exit: function (status) { throw new Error("the engine module exited (" + status + ")"); },
    }};
  };

  Wasi.prototype.unsupported = ENOSYS;
  Wasi.encode = function (text) { return utf8.encode(text); };
  return Wasi;
})();

if (typeof module !== "undefined") module.exports = PlimoWasi;
