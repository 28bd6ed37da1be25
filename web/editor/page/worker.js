// The solver's worker: the editor's module, instantiated afresh, solves one
// stage of the stage file it is sent and reports as it goes (times from
// the job's arrival). The page ends
// the worker to cancel. Runs with PlimoWasi (wasi.js) loaded before it.
"use strict";

onmessage = function (event) {
  var job = event.data;
  var wasi = new PlimoWasi({"/solve.stg": job.bytes});
  var started = performance.now();
  var imports = wasi.imports();
  imports.wasi_snapshot_preview1.fd_fdstat_set_flags = function () { return 0; };
  imports.maker = {
    progress: function (ticks, states, ms) { postMessage({progress: {ticks: ticks, states: states, ms: ms}}); },
    first: function (ticks) { postMessage({first: ticks, ms: performance.now() - started}); },
  };
  WebAssembly.instantiate(job.module, imports).then(function (instance) {
    var e = instance.exports;
    wasi.memory = e.memory;
    e._initialize();
    var path = new TextEncoder().encode("/solve.stg\0");
    var at = e.maker_alloc(path.length);
    new Uint8Array(e.memory.buffer, at, path.length).set(path);
    var out = e.maker_solve(at, job.stage, job.seconds, job.megabytes);
    var bytes = new Uint8Array(e.memory.buffer, out);
    var result = JSON.parse(new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0))));
    result.workerMs = performance.now() - started;
    postMessage({result: result});
  }).catch(function (error) {
    // A trap: the module ran out of memory (or met a fault of its own).
    postMessage({failed: String(error && error.message || error)});
  });
};
