// The engine module against plimo-sim: the same script on the same stage
// set gives the same play state at every time, under node's own WASI (with
// a real folder) and under the page's WASI over files in memory.
// The stage reader in it takes the same texts from a file as plimo-stage's.
// Usage: node engine_vs_sim.js PLIMO.WASM PLIMO-SIM PLIMO-STAGE SOURCE-ROOT
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const {execFileSync} = require("child_process");
const {WASI} = require("wasi");
const PlimoWasi = require("../page/wasi.js");
const PlimoEngine = require("../page/engine.js");

const [wasmPath, simPath, toolPath, root] = process.argv.slice(2).map((p) => path.resolve(p));
const wasm = fs.readFileSync(wasmPath);
const unlock = "smile,speed,select,gravity";  // flags 1 | 2 | 4 | 8

const cases = [
  {name: "the sample set", script: "game/sim/tests/sample-clear.script", stage: null, ms: 60000},
  {name: "basic.stg", script: "tests/replays/basic.script", stage: "assets/stages/basic.stg", ms: 900000},
  {name: "expert.stg", script: "tests/replays/expert.script", stage: "assets/stages/expert.stg", ms: 900000},
  {name: "a missing stage file", script: "tests/sim-golden/scripts/death.script", stage: "missing.stg", ms: 8000},
];

// plimo-sim's state lines, the last one of each time after 0.
function simStates(work, c) {
  const args = ["--unlock", unlock, "--script", path.join(root, c.script), "--ms", String(c.ms)];
  if (c.stage) args.push(path.join(work, path.basename(c.stage)));
  const out = execFileSync(simPath, args, {cwd: work, maxBuffer: 1 << 28, stdio: ["ignore", "pipe", "ignore"]});
  const byTime = new Map();
  for (const line of out.toString().split("\n")) {
    if (!line) continue;
    const record = JSON.parse(line);
    if (record.mode === undefined || record.t === 0) continue;
    const state = {};
    for (const key of PlimoEngine.STATE_FIELDS.concat(["pic", "caption"])) state[key] = record[key];
    byTime.set(record.t, state);
  }
  return [...byTime.entries()];
}

// basic.stg with the title of stage 1 replaced by every printable single
// byte but the comma and every double-byte code that CP932 defines (as
// glibc's iconv sees it, through node's TextDecoder only for the choice of
// codes: bytes it refuses are left out).
function sjisTitleSet(basic) {
  const lines = fs.readFileSync(basic).toString("latin1").split("\r\n");
  const bytes = [];
  for (let b = 0x20; b <= 0xdf; ++b) if (b !== 0x2c && (b < 0x7f || b >= 0xa1)) bytes.push(b);
  const decoder = new TextDecoder("shift_jis", {fatal: true});
  for (let lead = 0x81; lead <= 0xfc; ++lead) {
    if (lead >= 0xa0 && lead <= 0xdf) continue;
    for (let trail = 0x40; trail <= 0xfc; ++trail) {
      if (trail === 0x7f) continue;
      try {
        decoder.decode(new Uint8Array([lead, trail]));
        bytes.push(lead, trail);
      } catch (e) { /* not a character */ }
    }
  }
  lines[4] = Buffer.from(bytes).toString("latin1");
  return Buffer.from(lines.join("\r\n"), "latin1");
}

function engineStates(engine, c, stagePath) {
  engine.newGame(1, 0, 15, "/");
  const script = fs.readFileSync(path.join(root, c.script), "utf8");
  if (!engine.script(script, c.ms, stagePath)) throw new Error("script refused: " + engine.error());
  const states = [];
  for (;;) {
    const t = engine.exports.plimo_script_next_time();
    if (t > c.ms) break;
    const running = engine.exports.plimo_script_run_until(t);
    states.push([t, engine.state()]);
    if (!running) break;
  }
  return states;
}

function compare(label, expected, got) {
  const count = Math.max(expected.length, got.length);
  for (let i = 0; i < count; ++i) {
    const e = JSON.stringify(expected[i]), g = JSON.stringify(got[i]);
    if (e !== g) {
      console.error(`FAIL: ${label}: state ${i} differs\n  plimo-sim: ${e}\n  module:    ${g}`);
      return false;
    }
  }
  console.log(`ok: ${label}: ${expected.length} states alike`);
  return true;
}

// The record the page keeps is the engine's: the sample set cleared with
// options 1 to 4 unlocked and 3000 bananas earns option 5, which ends the
// program and shows the hidden set (where the desktop renames its files);
// without those bananas it earns nothing.
function checkRecord(engine) {
  const script = fs.readFileSync(path.join(root, "game/sim/tests/sample-clear.script"), "utf8");
  let ok = true;
  for (const [total, earned] of [[3000, true], [0, false]]) {
    engine.newGame(1, total, 15, "/stages/");
    if (!engine.script(script, 60000, "")) throw new Error("script refused: " + engine.error());
    while (engine.exports.plimo_script_run_until(60000)) {}
    const flags = engine.exports.plimo_progress_flags(), shown = engine.exports.plimo_unlock_files_shown();
    const ended = engine.exports.plimo_ended();
    if ((flags === (earned ? 31 : 15)) && shown === (earned ? 1 : 0) && ended === (earned ? 1 : 0)) {
      console.log(`ok: the sample set cleared with ${total} bananas ${earned ? "earns" : "does not earn"} option 5`);
    } else {
      console.error(`FAIL: the sample set cleared with ${total} bananas: flags ${flags}, ` +
                    `hidden set shown ${shown}, ended ${ended}`);
      ok = false;
    }
  }
  return ok;
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "plimo-web-"));
  const files = {};
  for (const c of cases) {
    if (!c.stage || !fs.existsSync(path.join(root, c.stage))) continue;
    fs.copyFileSync(path.join(root, c.stage), path.join(work, path.basename(c.stage)));
    files["/" + path.basename(c.stage)] = new Uint8Array(fs.readFileSync(path.join(root, c.stage)));
  }

  const nodeWasi = new WASI({version: "preview1", args: [], env: {}, preopens: {"/": work}});
  const imports = nodeWasi.getImportObject ? nodeWasi.getImportObject()
                                           : {wasi_snapshot_preview1: nodeWasi.wasiImport};
  const native = await PlimoEngine.load(wasm, imports, (i) => nodeWasi.initialize(i));
  const shim = new PlimoWasi(files);
  const paged = await PlimoEngine.load(wasm, shim.imports(), (i) => {
    shim.memory = i.exports.memory;
    i.exports._initialize();
  });

  // Every character of code page 932 in the title of stage 1 of basic.stg:
  // the module's reader takes the same text from it as the desktop's.
  const sjis = sjisTitleSet(path.join(root, "assets/stages/basic.stg"));
  fs.writeFileSync(path.join(work, "cp932.stg"), sjis);
  files["/cp932.stg"] = new Uint8Array(sjis);
  const dumped = JSON.parse(execFileSync(toolPath, ["dump", path.join(work, "cp932.stg")]).toString());

  let ok = true;
  for (const [label, engine] of [["node's WASI", native], ["the page's WASI", paged]]) {
    engine.newGame(1, 0, 0, "/");
    while (engine.exports.plimo_message_pending()) engine.exports.plimo_answer(0);
    engine.open("/cp932.stg");
    const want = [...dumped.stages[0].title + "(残り" + dumped.lives + ")"];
    const got = [...engine.caption()];
    if (got.join("") !== want.join("")) {
      const at = want.findIndex((ch, i) => got[i] !== ch);
      console.error(`FAIL: the CP932 title (${label}) differs at character ${at}: ` +
                    `${JSON.stringify(got[at])} instead of ${JSON.stringify(want[at])}`);
      ok = false;
    } else {
      console.log(`ok: the CP932 title (${label}): ${want.length} characters alike`);
    }
    // The reader's message for a file it cannot read names the file.
    engine.open("/missing.stg");
    if (!engine.error().includes("/missing.stg")) {
      console.error(`FAIL: a missing stage file (${label}) gives "${engine.error()}"`);
      ok = false;
    }
  }

  for (const c of cases) {
    const expected = simStates(work, c);
    const stagePath = c.stage ? "/" + path.basename(c.stage) : "";
    ok = compare(`${c.name} (node's WASI)`, expected, engineStates(native, c, stagePath)) && ok;
    ok = compare(`${c.name} (the page's WASI)`, expected, engineStates(paged, c, stagePath)) && ok;
  }
  ok = checkRecord(paged) && ok;
  fs.rmSync(work, {recursive: true});
  process.exit(ok ? 0 : 1);
}

main().catch((e) => {
  console.error("FAIL:", e);
  process.exit(1);
});
