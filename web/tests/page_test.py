#!/usr/bin/python3
"""The browser player in headless Chromium, opened from disk: the greeting
and the caption, the record kept in the browser's storage and the options it
unlocks, a game played with keys, a game pad and touch buttons saved as a
replay that plimo-sim --replay plays to its recorded end, replays watched in
the page (the saved one, a shipped one, a malformed one), a set from an
address made by plimo-stage link, bad addresses, and a page written by
plimo-stage export-html; then from a web server.

    page_test.py PLIMO.HTML PLIMO-STAGE PLIMO-SIM SOURCE-ROOT [PLAY-AREA-SHOT EDITOR-DOCUMENT-TEST]

With the game window's play area shot (play_area_shot), the page's first
frame is compared with the desktop's play area at 1x, pixel for pixel; with
the editor's document test, a page the editor exports (its ﾌｧｲﾙ menu's web
page command, run by that test) is played too.

Exit status 77 (skipped) when Chromium, its driver or Selenium is missing.
"""
import base64
import functools
import glob
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import zlib

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    print("SKIP: python3-selenium is not installed")
    sys.exit(77)

CHROMIUM = shutil.which("chromium")
DRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"
if not CHROMIUM or not os.access(DRIVER, os.X_OK):
    print("SKIP: chromium or chromium-driver is not installed")
    sys.exit(77)

page, tool, sim, root = (os.path.abspath(a) for a in sys.argv[1:5])
shot_tool, editor_test = (os.path.abspath(a) for a in sys.argv[5:7]) if len(sys.argv) > 6 else (None, None)
SAMPLE = "サンプルステージ(残り5)"
failures = []


def check(what, condition, detail=""):
    if condition:
        print(f"ok: {what}")
    else:
        failures.append(what)
        print(f"FAIL: {what} {detail}")


def browser(profile, downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run",
                     "--user-data-dir=" + profile, "--window-size=1024,768"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    d = webdriver.Chrome(service=Service(DRIVER), options=options)
    d.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return d


def text(d, element_id):
    return d.execute_script(f"return document.getElementById('{element_id}').textContent")


def shown(d, element_id):
    return not d.execute_script(f"return document.getElementById('{element_id}').hidden")


def wait_for(d, condition, seconds=10):
    try:
        WebDriverWait(d, seconds).until(lambda _: condition())
        return True
    except Exception:
        return False


def open_page(d, address):
    d.get("about:blank")
    d.get(address)
    wait_for(d, lambda: text(d, "caption") != "ぷりも")


def answer_greeting(d):
    ActionChains(d).send_keys(Keys.ENTER).perform()
    return wait_for(d, lambda: not shown(d, "message"))


def click(d, element_id):
    d.execute_script(f"document.getElementById('{element_id}').click()")


def hold(d, key, seconds):
    ActionChains(d).key_down(key).pause(seconds).key_up(key).perform()


def downloaded(folder, before):
    """The file the page downloads next (Chromium writes it under a
    temporary name first)."""
    for _ in range(100):
        done = set(glob.glob(os.path.join(folder, "*.replay"))) - before
        if done:
            return done.pop()
        time.sleep(0.1)
    return None


def watch(d, replay_file, to_end=True):
    """Watches a replay file in the page; returns what the page says of it."""
    d.find_element("id", "replay-file").send_keys(replay_file)
    if to_end and wait_for(d, lambda: shown(d, "watch-controls") or text(d, "notice")):
        if shown(d, "watch-controls"):
            click(d, "watch-end")
    wait_for(d, lambda: not shown(d, "watch-controls") and text(d, "notice"))
    return text(d, "notice")


# A script of plimo-sim played on the page's engine module, in the page, as
# the page records every game: the replay of the game, ended (as a save
# would end it) at `end`.
RECORD_SCRIPT = """
const [script, stageName, stageData, flags, end, done] = arguments;
const bytes = Uint8Array.from(atob(stageData), (c) => c.charCodeAt(0));
const files = {};
files["/stages/" + stageName] = bytes;
const wasi = new PlimoWasi(files);
const packed = Uint8Array.from(atob(document.getElementById("plimo-wasm").textContent), (c) => c.charCodeAt(0));
new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("deflate-raw"))).arrayBuffer()
.then((wasm) => WebAssembly.instantiate(wasm, wasi.imports())).then((result) => {
  wasi.memory = result.instance.exports.memory;
  result.instance.exports._initialize();
  const engine = new PlimoEngine(result.instance);
  engine.newGame(20261214, 0, flags, "/stages/");
  if (!engine.script(script, end - 1, "/stages/" + stageName)) return done("script: " + engine.error());
  while (engine.exports.plimo_script_run_until(end - 1)) {}
  engine.exports.plimo_stamp(end);
  done(engine.string(engine.exports.plimo_replay()));
}, (e) => done("module: " + e));
"""


def first_caption(stage_file):
    dumped = json.loads(subprocess.run([tool, "dump", stage_file], check=True, capture_output=True).stdout)
    return f"{dumped['stages'][0]['title']}(残り{dumped['lives']})"


def packed(data):
    z = zlib.compressobj(9, zlib.DEFLATED, -15)
    raw = z.compress(data) + z.flush()
    return base64.urlsafe_b64encode(raw).decode().rstrip("=")


# The page's play area, each zoom-by-zoom square one pixel, against the
# picture at arguments[0]: the count of pixels that differ and the first.
COMPARE_FRAME = """
const [desktop, done] = arguments;
const screen = document.getElementById("screen"), zoom = screen.width / 341;
const image = new Image();
image.onload = () => {
  const canvas = document.createElement("canvas");
  canvas.width = image.width;
  canvas.height = image.height;
  const c = canvas.getContext("2d");
  c.drawImage(image, 0, 0);
  const want = c.getImageData(0, 0, image.width, image.height).data;
  const got = screen.getContext("2d").getImageData(0, 0, screen.width, screen.height).data;
  let differ = 0, first = null;
  for (let y = 0; y < image.height; ++y) {
    for (let x = 0; x < image.width; ++x) {
      const w = (y * image.width + x) * 4, g = (y * zoom * screen.width + x * zoom) * 4;
      if (want[w] !== got[g] || want[w + 1] !== got[g + 1] || want[w + 2] !== got[g + 2]) {
        if (differ++ === 0) first = [x, y, [...want.slice(w, w + 3)], [...got.slice(g, g + 3)]];
      }
    }
  }
  done({size: [image.width, image.height], differ: differ, first: first});
};
image.src = desktop;
"""


def check_first_frame(d, url, work):
    """The first frame, the greeting waiting, has the desktop's pixels."""
    shot = os.path.join(work, "desktop.png")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=work, XDG_RUNTIME_DIR=work)
    run = subprocess.run([shot_tool, shot], env=env, capture_output=True, text=True)
    check("the desktop's play area drawn", run.returncode == 0, run.stderr)
    if run.returncode != 0:
        return
    with open(shot, "rb") as f:
        desktop = "data:image/png;base64," + base64.b64encode(f.read()).decode()
    open_page(d, url)
    compared = d.execute_async_script(COMPARE_FRAME, desktop)
    check("the first frame has the desktop's pixels at 1x",
          compared["size"] == [341, 224] and compared["differ"] == 0, str(compared))


def check_record(d, url):
    """The record in the browser's storage: read at start-up, its unlocks
    shown as options, kept as the engine has it; the hidden set listed only
    once earned."""
    def options():
        return d.execute_script("""return ['select-item', 'speed-item', 'gravity-item', 'reverse-item']
            .filter((id) => !document.getElementById(id).hidden)""")

    def sets():
        return d.execute_script("return [...document.getElementById('sets').options].map((o) => o.value)")

    check("no options before any is unlocked", not shown(d, "options") and options() == [], str(options()))
    check("the hidden set is not listed before it is earned", "ZeroG.stg" not in sets(), str(sets()))
    # A total beyond the most the game counts, stage select, speed, gravity and reverse unlocked.
    d.execute_script("localStorage.setItem('plimo.total', '6000'); localStorage.setItem('plimo.flags', '46')")
    open_page(d, url)
    answer_greeting(d)
    check("the unlocked options are shown", shown(d, "options") and options() == [
        "select-item", "speed-item", "gravity-item", "reverse-item"], str(options()))
    d.execute_script("document.getElementById('reverse').click()")
    check("an option reaches the engine (reverse checked as the engine marks it)",
          wait_for(d, lambda: d.execute_script("return document.getElementById('reverse').checked"), 3))
    items = d.execute_script("return [...document.getElementById('stage-select').options].map((o) => o.text)")
    check("the stage items of the set", len(items) == 2 and items[1] != "", str(items))
    check("the record kept is the engine's",
          wait_for(d, lambda: d.execute_script("return localStorage.getItem('plimo.total')") == "5000"),
          d.execute_script("return localStorage.getItem('plimo.total')"))
    d.execute_script("localStorage.setItem('plimo.hiddenSet', 'shown')")
    open_page(d, url)
    check("the hidden set is listed once earned", "ZeroG.stg" in sets(), str(sets()))
    d.execute_script("localStorage.clear()")


def check_replays(d, url, work):
    """A game played with keys, a pad and the touch buttons, saved, played
    by plimo-sim --replay and watched in the page; a shipped replay and a
    malformed one watched in the page."""
    downloads = os.path.join(work, "downloads")
    open_page(d, url)
    answer_greeting(d)
    hold(d, Keys.ARROW_RIGHT, 0.4)
    hold(d, Keys.SPACE, 0.1)
    # A standard pad: the d-pad's right, then the stick to the left, then south.
    d.execute_script("""
        const pad = {index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                     buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
        window.testPad = pad;
        navigator.getGamepads = () => [pad];""")
    # The d-pad held long enough to repeat, as a held key does.
    for press, release, held in (("testPad.buttons[15].pressed = true", "testPad.buttons[15].pressed = false", 0.9),
                                 ("testPad.axes[0] = -0.9", "testPad.axes[0] = 0.2", 0.3),
                                 ("testPad.buttons[0].pressed = true", "testPad.buttons[0].pressed = false", 0.3)):
        d.execute_script(press)
        time.sleep(held)
        d.execute_script(release)
        time.sleep(0.2)
    for action in ("Down", "Left"):
        d.execute_script(f"""const b = document.querySelector('#touch button[data-action="{action}"]');
            b.dispatchEvent(new PointerEvent('pointerdown', {{bubbles: true}}));""")
        time.sleep(0.3)
        d.execute_script(f"""const b = document.querySelector('#touch button[data-action="{action}"]');
            b.dispatchEvent(new PointerEvent('pointerup', {{bubbles: true}}));""")
    before = set(glob.glob(os.path.join(downloads, "*.replay")))
    click(d, "save-replay")
    saved = downloaded(downloads, before)
    check("リプレイを保存 downloads the game", saved is not None)
    if saved is None:
        return
    with open(saved, encoding="utf-8") as f:
        lines = [" ".join(line.split()[1:]) for line in f.read().splitlines()]
    for event in ("down Right", "up Right", "down Space", "up Space", "down Left", "up Left", "down Down",
                  "up Down"):
        check(f"the saved game holds {event}", event in lines)
    check("a pad button held repeats (a key once, the d-pad held with repeats)",
          lines.count("down Right") >= 3 and lines.count("up Right") == 2, str(lines.count("down Right")))
    run = subprocess.run([sim, "--replay", saved], capture_output=True, text=True)
    check("plimo-sim --replay plays the saved game to its recorded end", run.returncode == 0, run.stderr)
    said = watch(d, saved, to_end=False)
    check("the saved game watched in the page ends as recorded", "記録どおりに終わりました" in said, said)
    check("the game goes on after the watching", text(d, "caption") == SAMPLE, text(d, "caption"))

    # A shipped replay, recorded as the page records a game, ends in the state shipped beside it.
    with open(os.path.join(root, "tests/replays/basic.script"), encoding="utf-8") as f:
        script = f.read()
    with open(os.path.join(root, "assets/stages/basic.stg"), "rb") as f:
        stage = base64.b64encode(f.read()).decode()
    with open(os.path.join(root, "tests/replays/basic.expected"), encoding="utf-8") as f:
        final = next(line.split() for line in f if line.startswith("final "))
    d.set_script_timeout(120)
    recorded = d.execute_async_script(RECORD_SCRIPT, script, "basic.stg", stage, 15, 900000)
    check("a shipped replay recorded in the page", recorded.startswith("plimo-replay 1\n"), recorded[:200])
    # As the desktop would have recorded it: the set under a path of its own,
    # found in the page by its digest.
    shipped = os.path.join(work, "basic.replay")
    with open(shipped, "w", encoding="utf-8") as f:
        f.write(recorded.replace("/stages/basic.stg", "/home/player/.local/share/plimo/basic.stg"))
    said = watch(d, shipped)
    want = f"mode={final[2]} stage={final[4]} lives={final[6]} total={final[8]} "
    check("a shipped replay watched in the page ends in the recorded state",
          "記録どおりに終わりました" in said and want in said, f"{said!r} / {want!r}")

    # A changed recording names the tick where the play first differs.
    changed = os.path.join(work, "changed.replay")
    with open(changed, "w", encoding="utf-8") as f:
        f.write(_changed_check(recorded))
    said = watch(d, changed)
    check("a changed recording names the first tick that differs", "tick 100 " in said, said)

    unknown = os.path.join(work, "unknown set.replay")
    with open(unknown, "w", encoding="utf-8") as f:
        f.write(re.sub(r"(?m)^file [0-9a-f]{16} ", "file 0123456789abcdef ", recorded))
    said = watch(d, unknown, to_end=False)
    check("a replay of a set the page does not hold asks for it",
          "/stages/basic.stg がこのページにありません" in said, said)

    malformed = os.path.join(work, "malformed.replay")
    with open(malformed, "w", encoding="utf-8") as f:
        f.write("plimo-replay 1\nrecorded 2026-12-14_10-00-00 +0000\nseed many\n")
    said = watch(d, malformed, to_end=False)
    check("a malformed replay names its line", "malformed.replay" in said and "3 行目" in said, said)
    check("the game goes on after a malformed replay", text(d, "caption") == SAMPLE, text(d, "caption"))


def _changed_check(recorded):
    """The recording with the digest of its check at tick 100 changed."""
    out = []
    for line in recorded.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[1] == "check" and parts[2] == "100":
            parts[3] = "%016x" % (int(parts[3], 16) ^ 1)
            line = " ".join(parts)
        out.append(line)
    return "\n".join(out) + "\n"


def main():
    work = tempfile.mkdtemp(prefix="plimo-page-")
    d = browser(os.path.join(work, "profile"), os.path.join(work, "downloads"))
    try:
        url = "file://" + page
        open_page(d, url)
        check("the caption above the play area", text(d, "caption") == SAMPLE, text(d, "caption"))
        check("the caption as the page's title", d.title == SAMPLE, d.title)
        check("the greeting", shown(d, "message") and text(d, "message-text") == "ぷりも", text(d, "message-text"))
        check("Enter answers the greeting", answer_greeting(d))
        zoom = d.execute_script("return document.getElementById('screen').width / 341")
        check("a whole-number zoom", zoom >= 1 and zoom == int(zoom), str(zoom))
        if shot_tool:
            check_first_frame(d, url, work)
        check_record(d, url)
        check_replays(d, url, work)

        basic = os.path.join(root, "assets/stages/basic.stg")
        link = subprocess.run([tool, "link", basic, url], check=True, capture_output=True, text=True).stdout.strip()
        open_page(d, link)
        answer_greeting(d)
        want = first_caption(basic)
        check("a set from plimo-stage link", wait_for(d, lambda: text(d, "caption") == want),
              f"{text(d, 'caption')} / {text(d, 'notice')}")

        bad = [
            ("not base64url", "ab*c", "base64url ではありません"),
            ("not DEFLATE", "AAAA", "DEFLATE で圧縮されたデータではありません"),
            ("larger than 16 MB inflated", packed(bytes(16 * 1024 * 1024 + 1)), "16 MB を超えます"),
            ("not a stage set", packed(b" 10 \r\n\r\n1,5\r\n"), "link.stg"),
        ]
        for what, data, message in bad:
            open_page(d, url + "#set=" + data)
            answer_greeting(d)  # a set that decodes is opened once the greeting is answered
            got = wait_for(d, lambda: message in text(d, "notice"))
            check(f"a #set= {what} is reported", got, repr(text(d, "notice")))
            check(f"a #set= {what} leaves the sample set", text(d, "caption") == SAMPLE, text(d, "caption"))

        # A set opened from disk under a long name: the picker shows all of it.
        long_name = os.path.join(work, "とても長い名前のステージセット ぷりも上級者向け 2026年版.stg")
        shutil.copyfile(basic, long_name)
        open_page(d, url)
        answer_greeting(d)
        d.find_element("id", "file").send_keys(long_name)
        check("a set opened from disk", wait_for(d, lambda: text(d, "caption") == first_caption(basic)),
              text(d, "caption"))
        picker = d.execute_script("""const s = document.getElementById('sets');
            return [s.options[s.selectedIndex].text, s.scrollWidth, s.clientWidth]""")
        check("the picker shows the whole name of the set being played",
              picker[0] == os.path.basename(long_name) and picker[1] <= picker[2], str(picker))

        expert = os.path.join(root, "assets/stages/expert.stg")
        exported = os.path.join(work, "expert page.html")
        subprocess.run([tool, "export-html", expert, exported], check=True)
        open_page(d, "file://" + exported.replace(" ", "%20"))
        answer_greeting(d)
        want = first_caption(expert)
        check("a page written by plimo-stage export-html", wait_for(d, lambda: text(d, "caption") == want),
              f"{text(d, 'caption')} / {text(d, 'notice')}")

        if editor_test:
            exported = os.path.join(work, "editor export.html")
            home = os.path.join(work, "home")
            os.makedirs(home, exist_ok=True)
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_CONFIG_HOME=home,
                       XDG_DATA_HOME=home, PLIMO_EXPORT_SET=expert, PLIMO_EXPORT_TO=exported,
                       PLIMO_WEB_PAGE_FOLDER=os.path.dirname(os.path.dirname(page)) + "/")
            run = subprocess.run([editor_test, "exportWebPageForTheBrowser"], env=env, capture_output=True,
                                 text=True)
            check("the editor exports a web page", run.returncode == 0 and os.path.exists(exported),
                  run.stdout + run.stderr)
            open_page(d, "file://" + exported.replace(" ", "%20"))
            answer_greeting(d)
            check("a page exported by the editor plays its set",
                  wait_for(d, lambda: text(d, "caption") == want), f"{text(d, 'caption')} / {text(d, 'notice')}")

        # The same page from a static web server, with a set in the address.
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

        handler = functools.partial(Quiet, directory=os.path.dirname(page))
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            served = f"http://127.0.0.1:{server.server_address[1]}/{os.path.basename(page)}"
            link = subprocess.run([tool, "link", expert, served], check=True, capture_output=True,
                                  text=True).stdout.strip()
            open_page(d, link)
            answer_greeting(d)
            check("a linked set from a web server", wait_for(d, lambda: text(d, "caption") == want),
                  f"{text(d, 'caption')} / {text(d, 'notice')}")
        finally:
            server.shutdown()
    finally:
        d.quit()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
