// The engine's step in the page's module under node: the same run as
// web_step_bench (native), timed the same way; prints the milliseconds of
// the fastest of twenty runs.
// Usage: node step_bench.js PLIMO.WASM SCRIPT STAGEFILE END-MS
"use strict";

const fs = require("fs");
const path = require("path");
const PlimoWasi = require("../page/wasi.js");
const PlimoEngine = require("../page/engine.js");

async function main() {
  const [wasmPath, scriptPath, stagePath, endText] = process.argv.slice(2);
  const shim = new PlimoWasi({["/" + path.basename(stagePath)]: new Uint8Array(fs.readFileSync(stagePath))});
  const engine = await PlimoEngine.load(fs.readFileSync(wasmPath), shim.imports(), (i) => {
    shim.memory = i.exports.memory;
    i.exports._initialize();
  });
  const script = fs.readFileSync(scriptPath, "utf8"), end = Number(endText);
  let best = Infinity;
  for (let run = 0; run < 20; ++run) {
    engine.newGame(1, 0, 15, "/");
    if (!engine.script(script, end, "/" + path.basename(stagePath))) throw new Error(engine.error());
    const start = performance.now();
    engine.exports.plimo_script_run_until(end);
    best = Math.min(best, performance.now() - start);
  }
  console.log(best.toFixed(3));
}

main().catch((e) => {
  console.error("step_bench:", e.message);
  process.exit(1);
});
