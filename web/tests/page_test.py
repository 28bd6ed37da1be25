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
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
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


def browser(profile, downloads, lang="ja"):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run",
                     "--user-data-dir=" + profile, "--window-size=1024,768", "--lang=" + lang):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False,
                                              "intl.accept_languages": lang})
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
    check("the hidden set is not listed before it is earned", "/stages/ZeroG.stg" not in sets(), str(sets()))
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
    check("the hidden set is listed once earned", "/stages/ZeroG.stg" in sets(), str(sets()))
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
    for action in (3, 0):  # Down, Left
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
    check("the saved game watched in the page ends as recorded", "リプレイは記録のとおりに終わりました" in said, said)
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
          "リプレイは記録のとおりに終わりました" in said and want in said, f"{said!r} / {want!r}")

    # A changed recording names the tick where the play first differs.
    changed = os.path.join(work, "changed.replay")
    with open(changed, "w", encoding="utf-8") as f:
        f.write(_changed_check(recorded))
    said = watch(d, changed)
    check("a changed recording names the first tick that differs", "ティック 100 " in said, said)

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


def engine_call(d, call):
    """`call` on the page's engine module, e.g. "plimo_state(0)"."""
    return d.execute_script(f"return window.plimoTest.engine().exports.{call}")


def message_texts(d):
    """Starts collecting every text the message box shows; read with seen_messages."""
    d.execute_script("""window.seenMessages = [];
        new MutationObserver(() => {
          const t = document.getElementById('message-text').textContent;
          if (window.seenMessages[window.seenMessages.length - 1] !== t) window.seenMessages.push(t);
        }).observe(document.getElementById('message-text'), {childList: true, characterData: true, subtree: true});""")


def seen_messages(d):
    return d.execute_script("return window.seenMessages")


def answer_with(d, key):
    """Answers the message shown with `key`; true once the box has a new text or is closed."""
    before = (text(d, "message-text"), engine_call(d, "plimo_message_serial()"))
    ActionChains(d).send_keys(key).perform()
    return wait_for(d, lambda: not shown(d, "message") or
                    (text(d, "message-text"), engine_call(d, "plimo_message_serial()")) != before, 5)


def sim_verdict(replay_text, work, name):
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(replay_text)
    return subprocess.run([sim, "--replay", path], capture_output=True, text=True)


SET_PAD = """const pad = {index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                 buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
    window.testPad = pad;
    navigator.getGamepads = () => [pad];"""


def frames(d, count):
    """Waits until the page has drawn `count` more frames."""
    d.execute_async_script("""const [count, done] = arguments;
        let left = count;
        const next = () => (--left > 0 ? requestAnimationFrame(next) : done());
        requestAnimationFrame(next);""", count)


def pad_press(d, button):
    d.execute_script(f"testPad.buttons[{button}].pressed = true")
    frames(d, 3)  # the pads are read once a frame
    d.execute_script(f"testPad.buttons[{button}].pressed = false")


def check_messages_and_replays(d, url, work):
    """The continue offer after "Game Over!", the unlock message after the
    clear, a pad answering a message, and replays saved at a message and
    while paused, each ending as recorded in plimo-sim --replay."""
    d.execute_script("localStorage.clear(); localStorage.setItem('plimo.total', '40')")
    open_page(d, url)
    message_texts(d)
    d.execute_script(SET_PAD)
    pad_press(d, 0)
    check("a pad's south answers the greeting", wait_for(d, lambda: not shown(d, "message"), 3))
    # A miss, then a replay saved while its message is open.
    d.find_element("id", "screen").click()
    ActionChains(d).send_keys(Keys.DELETE).perform()
    check("self-destruct shows the miss", wait_for(d, lambda: shown(d, "message"), 5), text(d, "message-text"))
    caught = d.execute_script("""const e = new KeyboardEvent('keydown', {key: 'p', code: 'KeyP', ctrlKey: true,
        bubbles: true, cancelable: true});
        document.getElementById('message').dispatchEvent(e);
        return e.defaultPrevented;""")
    check("Ctrl+P during a message is caught (no print)", caught and shown(d, "message"))
    run = sim_verdict(d.execute_script("return window.plimoTest.replay()"), work, "at-message.replay")
    check("a replay saved at a message ends as recorded in plimo-sim", run.returncode == 0, run.stdout + run.stderr)
    pad_press(d, 1)
    check("a pad's east answers a message", wait_for(d, lambda: not shown(d, "message"), 3))
    # Paused, then saved.
    ActionChains(d).key_down(Keys.CONTROL).send_keys("p").key_up(Keys.CONTROL).perform()
    check("Ctrl+P pauses the game", wait_for(d, lambda: engine_call(d, "plimo_state(0)") == 1, 3),
          str(engine_call(d, "plimo_state(0)")))
    run = sim_verdict(d.execute_script("return window.plimoTest.replay()"), work, "paused.replay")
    check("a replay saved while paused ends as recorded in plimo-sim", run.returncode == 0, run.stdout + run.stderr)
    ActionChains(d).key_down(Keys.CONTROL).send_keys("p").key_up(Keys.CONTROL).perform()
    # The lives left, one miss at a time, to the game over and its continue offer.
    for _ in range(10):
        if not wait_for(d, lambda: engine_call(d, "plimo_state(0)") == 0, 3):
            break
        ActionChains(d).send_keys(Keys.DELETE).perform()
        wait_for(d, lambda: shown(d, "message"), 5)
        if text(d, "message-text") == "Game Over!":
            break
        answer_with(d, Keys.ENTER)
    check("the game over", text(d, "message-text") == "Game Over!", text(d, "message-text"))
    answer_with(d, Keys.ENTER)
    check("the continue offer follows the game over",
          wait_for(d, lambda: text(d, "message-text").startswith("Continue? "), 3), str(seen_messages(d)))
    check("the continue offer counts down",
          wait_for(d, lambda: text(d, "message-text") in ("Continue? 9", "Continue? 8"), 3), text(d, "message-text"))
    answer_with(d, Keys.ENTER)
    check("a continue accepted takes 10 bananas", wait_for(d, lambda: engine_call(d, "plimo_state(11)") == 30, 3),
          str(engine_call(d, "plimo_state(11)")))

    # A set whose one banana lies on the start: cleared at once, the all
    # clear earns the first option and its message follows the clear's.
    quick = os.path.join(work, "quick.stg")
    subprocess.run([tool, "new", quick], check=True)
    d.execute_script("localStorage.clear()")
    open_page(d, url)
    answer_greeting(d)
    message_texts(d)
    d.find_element("id", "file").send_keys(quick)
    for _ in range(6):
        if not wait_for(d, lambda: shown(d, "message"), 3) or "Secret 1" in seen_messages(d):
            break
        answer_with(d, Keys.ENTER)
    said = seen_messages(d)
    check("the unlock message follows the clear", "Secret 1" in said and said.index("Secret 1") > 0, str(said))


def check_focus_and_keys(d, url):
    """Keys reach the game only from the play area; a focused button takes
    its own; the help pauses the game and closes by Esc or a click outside;
    a key released while the page has no focus is let go."""
    d.execute_script("localStorage.clear()")
    open_page(d, url)
    check("the play area has the focus at the start",
          d.execute_script("return document.activeElement.id") in ("screen", "message"))
    answer_greeting(d)
    check("the play area has the focus after a message", d.execute_script("return document.activeElement.id") == "screen")
    d.execute_script("document.getElementById('help-button').focus()")
    ActionChains(d).send_keys(Keys.SPACE).perform()
    check("Space on a focused button presses it", wait_for(d, lambda: d.execute_script(
        "return document.getElementById('help').open"), 3))
    due = engine_call(d, "plimo_next_due()")
    frames(d, 30)  # half a second of frames, ten ticks' time
    check("the help pauses the game", engine_call(d, "plimo_next_due()") == due)
    ActionChains(d).send_keys(Keys.ESCAPE).perform()
    check("Esc closes the help", wait_for(d, lambda: not d.execute_script("return document.getElementById('help').open"), 3))
    check("the game runs on once the help is closed", wait_for(d, lambda: engine_call(d, "plimo_next_due()") != due, 3))
    click(d, "help-button")
    outside = ActionBuilder(d)
    outside.pointer_action.move_to_location(3, d.execute_script("return innerHeight") - 3)
    outside.pointer_action.click()
    outside.perform()
    check("a click outside closes the help",
          wait_for(d, lambda: not d.execute_script("return document.getElementById('help').open"), 3))

    # A key held, then the page loses the focus (another tab) and the key is let go there.
    d.find_element("id", "screen").click()
    ActionChains(d).key_down(Keys.ARROW_RIGHT).perform()
    frames(d, 5)
    game_tab = d.current_window_handle
    d.switch_to.new_window("tab")
    ActionChains(d).key_up(Keys.ARROW_RIGHT).perform()
    d.close()
    d.switch_to.window(game_tab)
    replay = d.execute_script("return window.plimoTest.replay()")
    rights = [line.split()[1] for line in replay.splitlines() if line.endswith(" Right")]
    check("a key released in another tab is let go", rights[-2:] == ["down", "up"], str(rights))


def check_controls(d, url):
    """A key of one's own plays; a key taken by another action or a menu is refused."""
    d.execute_script("localStorage.clear()")
    open_page(d, url)
    answer_greeting(d)

    def slot_text(action, slot):
        return text(d, f"controls-{action}-{slot}")

    click(d, "controls-button")
    check("the controls dialog opens", wait_for(d, lambda: d.execute_script(
        "return document.getElementById('controls-dialog').open"), 3))
    check("the defaults are the desktop's", slot_text(2, 0) == "Space" and slot_text(2, 1) == "Up", slot_text(2, 0))
    # (slot, key, what the note says, what the slot keeps)
    cases = [
        ((0, 0), "f", "", "F"),
        ((2, 0), "f", "F は「左」と「ジャンプ」の両方に使われています", "F"),
        ((3, 0), Keys.F2, "F2 はメニューの「はじめから」のキーです", "Down"),
        ((2, 2), "z", "この欄はパッドのボタンです", "下ボタン (A/×)"),
    ]
    for (action, slot), key, note, kept in cases:
        click(d, f"controls-{action}-{slot}")
        ActionChains(d).send_keys(key).perform()
        got = text(d, "controls-note")
        check(f"a key for slot {action}/{slot}: {note or 'taken'}", note in got and (note or not got) and
              slot_text(action, slot) == kept, f"{got!r} / {slot_text(action, slot)!r}")
    click(d, "controls-ok")
    check("OK is refused while two actions share a key",
          d.execute_script("return document.getElementById('controls-dialog').open"))
    click(d, "controls-0-0")
    ActionChains(d).send_keys("a").perform()
    click(d, "controls-ok")
    check("OK keeps the bindings", wait_for(d, lambda: not d.execute_script(
        "return document.getElementById('controls-dialog').open"), 3) and
        "Jump.Keys=F,Up" in (d.execute_script("return localStorage.getItem('plimo.bindings')") or ""),
        str(d.execute_script("return localStorage.getItem('plimo.bindings')")))
    open_page(d, url)
    answer_greeting(d)
    hold(d, "f", 0.2)
    hold(d, Keys.SPACE, 0.2)
    replay = d.execute_script("return window.plimoTest.replay()")
    presses = [" ".join(line.split()[1:]) for line in replay.splitlines() if " down " in line]
    check("a rebound key plays and the old one no longer does", presses == ["down Space"], str(presses))
    d.execute_script("localStorage.clear()")


def check_small_things(d, url, work):
    open_page(d, url)
    answer_greeting(d)
    check("the banana total beside the caption", text(d, "total") == "バナナ 0", text(d, "total"))
    d.execute_script("navigator.clipboard.writeText = () => Promise.resolve()")
    click(d, "copy-link")
    check("コピーしました shown once copied", wait_for(d, lambda: text(d, "copy-link") == "コピーしました", 3))
    check("and for two seconds", wait_for(d, lambda: text(d, "copy-link") == "リンクをコピー", 4))
    check("an icon", d.execute_script(
        "return document.querySelector('link[rel=icon]').href.startsWith('data:image/png;base64,')"))
    big = os.path.join(work, "big.replay")
    with open(big, "wb") as f:
        f.truncate(17 * 1024 * 1024)
    d.find_element("id", "replay-file").send_keys(big)
    check("a replay over 16 MB is refused", wait_for(d, lambda: "big.replay" in text(d, "notice") and
                                                     "16 MB" in text(d, "notice")), text(d, "notice"))
    basic = os.path.join(work, "basic.stg")
    shutil.copyfile(os.path.join(root, "assets/stages/basic.stg"), basic)
    d.find_element("id", "file").send_keys(basic)
    sets = lambda: d.execute_script("return [...document.getElementById('sets').options].map((o) => o.text)")
    check("a file of the player's own is listed apart from the shipped set of its name",
          wait_for(d, lambda: "basic.stg (開いたファイル)" in sets()) and "basic.stg" in sets(), str(sets()))
    bad = os.path.join(work, "bad.stg")
    with open(bad, "wb") as f:
        f.write(b"abc\r\n")
    d.find_element("id", "file").send_keys(bad)
    check("a notice names the file as the player knows it",
          wait_for(d, lambda: '"bad.stg"' in text(d, "notice") and "/opened/" not in text(d, "notice")),
          text(d, "notice"))


# The page's layout in each window: (name, width, height, touch, zoom the
# play area is drawn at).
LAYOUTS = [
    ("desktop 1280x800", 1280, 800, False, 3),
    ("window 800x500", 800, 500, False, 2),
    ("phone upright 390x844", 390, 844, True, 1),
    ("phone sideways 844x390", 844, 390, True, 1),
]

MEASURE = """
const rect = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
const screen = document.getElementById('screen');
return {zoom: screen.width / 341, canvas: rect(screen), inner: [innerWidth, innerHeight],
        scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
        touch: document.getElementById('touch').hidden ? [] :
               [...document.querySelectorAll('#touch button')].map(rect),
        bar: rect(document.getElementById('bar')), menu: getComputedStyle(document.getElementById('menu-button')).display};
"""


def check_layouts(d, url, shots):
    """Each window: the zoom, no scrolling, every touch button inside the
    window and at least 48 px, upright the play area on top at the screen's
    width and the buttons below, sideways the buttons left and right."""
    for name, width, height, touch, zoom in LAYOUTS:
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
        d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})
        open_page(d, url)
        m = d.execute_script(MEASURE)
        check(f"{name}: the play area at zoom {zoom}", m["zoom"] == zoom, str(m))
        check(f"{name}: nothing scrolls", m["scroll"][0] <= width and m["scroll"][1] <= height, str(m["scroll"]))
        check(f"{name}: the play area is whole", m["canvas"][0] >= 0 and m["canvas"][2] <= width and
              m["canvas"][1] >= m["bar"][3] - 1 and m["canvas"][3] <= height, str(m["canvas"]))
        check(f"{name}: touch buttons only on a touch screen", bool(m["touch"]) == touch, str(m["touch"]))
        for left, top, right, bottom in m["touch"]:
            check(f"{name}: a touch button inside the window, 48 px or more",
                  left >= 0 and top >= 0 and right <= width and bottom <= height and
                  right - left >= 48 and bottom - top >= 48, str([left, top, right, bottom]))
        if touch and height > width:
            check(f"{name}: the play area on top at the screen's width", m["canvas"][2] - m["canvas"][0] == width and
                  m["canvas"][1] - m["bar"][3] < 2, str(m["canvas"]))
            check(f"{name}: the touch buttons below it, at the bottom",
                  all(t[1] >= m["canvas"][3] and t[3] > height * 0.8 for t in m["touch"]), str(m["touch"]))
        if touch and width > height:
            sides = sorted(m["touch"])
            check(f"{name}: the touch buttons left and right of the play area",
                  all(t[2] <= m["canvas"][0] for t in sides[:2]) and all(t[0] >= m["canvas"][2] for t in sides[2:]),
                  str(m))
        if width < 1000:
            check(f"{name}: the controls fold into the menu button", m["menu"] != "none")
        if shots:
            d.save_screenshot(os.path.join(shots, name.split()[0] + "-" + name.split()[-1] + ".png"))
    d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
    d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def ax_nodes(d):
    d.execute_cdp_cmd("Accessibility.enable", {})
    nodes = d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    return [(n.get("role", {}).get("value"), n.get("name", {}).get("value", ""), n.get("ignored", False))
            for n in nodes]


def check_accessibility(d, url):
    """The canvas has a role and the caption as its name; the message box is
    an alert dialog named by its text; every control has a name."""
    open_page(d, url)
    nodes = ax_nodes(d)
    check("the play area is an application named by the caption",
          ("application", SAMPLE, False) in nodes, str([n for n in nodes if n[0] == "application"]))
    check("the message box is an alert dialog read with its text", ("alertdialog", "ぷりも", False) in nodes,
          str([n for n in nodes if n[0] and "dialog" in n[0].lower()]))
    unnamed = [n for n in nodes if n[0] in ("button", "combobox", "checkbox", "textbox") and not n[2] and not n[1]]
    check("every control has a name", not unnamed, str(unnamed))
    answer_greeting(d)
    check("the canvas's name follows the caption",
          d.execute_script("return document.getElementById('screen').getAttribute('aria-label')") == SAMPLE)


JAPANESE = re.compile(r"[\u3040-\u30ff\u3400-\u9fff\uff00-\uffef]")

# Every text of the page's own: its controls, labels, dialogs and names.
OWN_TEXTS = """
const out = [];
for (const e of document.querySelectorAll('body *')) {
  // The stage's texts stay as written; the language picker names itself in both.
  if (['SCRIPT', 'STYLE'].includes(e.tagName) || e.id === 'caption' || e.id === 'screen' ||
      e.closest('#stage-select') || e.closest('#language-item')) continue;
  for (const n of e.childNodes) if (n.nodeType === 3 && n.textContent.trim()) out.push(n.textContent.trim());
  for (const a of ['aria-label', 'title', 'aria-roledescription']) if (e.getAttribute(a)) out.push(e.getAttribute(a));
}
out.push(document.title.replace(document.getElementById('caption').textContent, ''));
return out;
"""


def check_english(url, work):
    """Under an English browser the page's own texts, the engine's and the
    readers' messages are English; a stage's title stays as written."""
    d = browser(os.path.join(work, "profile-en"), os.path.join(work, "downloads"), "en-US")
    try:
        open_page(d, url)
        check("English: lang follows", d.execute_script("return document.documentElement.lang") == "en")
        check("English: the greeting", text(d, "message-text") == "Plimo", text(d, "message-text"))
        answer_greeting(d)
        click(d, "controls-button")
        wait_for(d, lambda: d.execute_script("return document.getElementById('controls-dialog').open"), 3)
        click(d, "controls-2-0")
        ActionChains(d).send_keys(Keys.F2).perform()
        japanese = [t for t in d.execute_script(OWN_TEXTS) if JAPANESE.search(t)]
        check("English: no Japanese in the page's own texts", not japanese, str(japanese))
        check("English: the stage's title stays as written", text(d, "caption") == "サンプルステージ (5 left)",
              text(d, "caption"))
        click(d, "controls-cancel")
        bad = os.path.join(work, "bad.stg")
        with open(bad, "wb") as f:
            f.write(b"abc\r\n")
        d.find_element("id", "file").send_keys(bad)
        wait_for(d, lambda: text(d, "notice"))
        check("English: a reader's message is whole in English", text(d, "notice") and
              not JAPANESE.search(text(d, "notice")), text(d, "notice"))
        d.execute_script("localStorage.setItem('plimo.language', 'Japanese')")
        open_page(d, url)
        check("the language chosen is kept", d.execute_script("return document.documentElement.lang") == "ja" and
              text(d, "open") == "ファイルを開く...", text(d, "open"))
    finally:
        d.quit()


def main():
    work = tempfile.mkdtemp(prefix="plimo-page-")
    d = browser(os.path.join(work, "profile"), os.path.join(work, "downloads"))
    try:
        url = "file://" + page
        open_page(d, url)
        check("the caption above the play area", text(d, "caption") == SAMPLE, text(d, "caption"))
        check("the page's title names the game and the caption", d.title == "ぷりも - " + SAMPLE, d.title)
        check("the greeting", shown(d, "message") and text(d, "message-text") == "ぷりも", text(d, "message-text"))
        check("Enter answers the greeting", answer_greeting(d))
        zoom = d.execute_script("return document.getElementById('screen').width / 341")
        check("a whole-number zoom", zoom >= 1 and zoom == int(zoom), str(zoom))
        if shot_tool:
            check_first_frame(d, url, work)
        for part in (lambda: check_record(d, url), lambda: check_replays(d, url, work),
                     lambda: check_messages_and_replays(d, url, work), lambda: check_focus_and_keys(d, url),
                     lambda: check_controls(d, url), lambda: check_small_things(d, url, work),
                     lambda: check_accessibility(d, url),
                     lambda: check_layouts(d, url, os.environ.get("PLIMO_PAGE_SHOTS")),
                     lambda: check("Japanese: lang follows",
                                   d.execute_script("return document.documentElement.lang") == "ja"),
                     lambda: check_english(url, work)):
            began = time.monotonic()
            part()
            print(f"  ({time.monotonic() - began:.1f} s)")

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
            ("not a stage set", packed(b" 10 \r\n\r\n1,5\r\n"), "アドレスのステージセット"),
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
        check("the picker shows the whole name of the set being played, as a file of the player's own",
              picker[0] == os.path.basename(long_name) + " (開いたファイル)" and picker[1] <= picker[2], str(picker))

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
