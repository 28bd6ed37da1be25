#!/usr/bin/python3
"""The browser stage editor in headless Chromium, one browser for all of it,
opened from disk: a shipped set saved unchanged is byte for byte what
plimo-stage resave writes; a stroke and a fill painted with the mouse and
undone give those bytes again; a refused file leaves the document; a set
from #set=; the links it copies open the player and the editor on the same
set; the document comes back after a reload; test-play (F5) clears a stage
by keys; "ｸﾘｱできるか調べる" (F6) proves one stage clearable and finds
another impossible, naming the banana, while the page answers clicks; the
languages; screenshots at 1280x800 and 1024x768 held either way.

    maker_test.py PLIMOMAKER.HTML PLIMO-STAGE SOURCE-ROOT [SHOT-FOLDER]

The player page plimo.html must be beside the editor page. Exit status 77
(skipped) when Chromium, its driver or Selenium is missing.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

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

page, tool, root = (os.path.abspath(a) for a in sys.argv[1:4])
shots = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else None
url = "file://" + page
failures = []


def check(what, condition, detail=""):
    if condition:
        print(f"ok: {what}")
    else:
        failures.append(what)
        print(f"FAIL: {what} {detail}")


def wait_for(d, condition, seconds=15):
    try:
        WebDriverWait(d, seconds, poll_frequency=0.05).until(lambda _: condition())
        return True
    except Exception:
        return False


def js(d, script, *args):
    return d.execute_script(script, *args)


def text(d, element_id):
    return js(d, f"return document.getElementById('{element_id}').textContent")


def state(d):
    return js(d, "return PlimoMaker.state()")


def document_bytes(d):
    """The document as the page would save it, without saving it."""
    return bytes(js(d, "return Array.from(PlimoMaker.compose(false))"))


def click(d, element_id):
    js(d, f"document.getElementById('{element_id}').click()")


def open_page(d, address):
    d.get("about:blank")
    d.get(address)
    return wait_for(d, lambda: js(d, "return document.body.dataset.ready") == "1")


def choose_set(d, name):
    js(d, "const s = document.getElementById('sets'); s.value = arguments[0]; s.dispatchEvent(new Event('change'))", name)


def resaved(path, work):
    out = os.path.join(work, "resaved-" + os.path.basename(path))
    subprocess.run([tool, "resave", path, out], check=True)
    with open(out, "rb") as f:
        return f.read()


def download(d, folder, name, button):
    """Clicks `button` and returns the bytes of the file `name` it downloads
    (Chromium writes it under a temporary name first)."""
    path = os.path.join(folder, name)
    if os.path.exists(path):
        os.remove(path)
    click(d, button)
    for _ in range(300):
        if os.path.exists(path) and not glob.glob(os.path.join(folder, "*.crdownload")):
            with open(path, "rb") as f:
                return f.read()
        time.sleep(0.05)
    return None


def map_point(d, column, row):
    """The offset of a cell's centre from the map canvas's centre (Selenium
    offsets from an element's centre), at the zoom shown."""
    box = js(d, "const r = document.getElementById('map').getBoundingClientRect(); return [r.width, r.height]")
    zoom = int(text(d, "zoom").split()[0]) / 100
    return (int((column * 32 + 16) * zoom - box[0] / 2), int((row * 32 + 16) * zoom - box[1] / 2))


def cell(d, column, row):
    return js(d, "return PlimoMaker.module().maker_cells ? new Int16Array(PlimoMaker.module().memory.buffer, "
                 "PlimoMaker.module().maker_cells(), 1600)[arguments[1] * 40 + arguments[0]] : -1", column, row)


def stage_file(lines):
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def fixture():
    """Two stages: one cleared by walking right; one whose second banana
    lies outside the stage, where no route reaches."""
    small = ["11111111", "1      1", "1      1", "1      1", "11111111"]
    shut = ["11111", "1   1", "1   1", "11111"]
    lines = [" 10 ", "", "2,5", " 0 "]
    for title, rows, start, bananas in (("clear", small, (1, 3), [(4, 3)]), ("shut", shut, (1, 2), [(3, 2), (9, 1)])):
        lines += [title, f"{len(rows[0]) - 1},{len(rows) - 1},{start[0]},{start[1]}", f" {len(bananas)} "]
        lines += [f"{x},{y}" for x, y in bananas] + rows
    return stage_file(lines + ["End"])


def browser(profile, downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run",
                     "--user-data-dir=" + profile, "--window-size=1280,800"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    d = webdriver.Chrome(service=Service(DRIVER), options=options)
    d.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return d


def viewport(d, width, height):
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})


def check_language(d):
    js(d, "const s = document.getElementById('language'); s.value = 'en'; s.dispatchEvent(new Event('change'))")
    english = (text(d, "save"), text(d, "add-stage"), state(d)["startText"])
    js(d, "const s = document.getElementById('language'); s.value = 'ja'; s.dispatchEvent(new Event('change'))")
    japanese = (text(d, "save"), text(d, "add-stage"), state(d)["startText"])
    check("the page's, the windows' and the core's texts in English", english[0] == "Save" and
          english[1] == "Add Stage" and english[2].startswith("Start: "), str(english))
    check("and in Japanese", japanese == ("保存", "ステージの追加", japanese[2]) and japanese[2].startswith("スタート位置"),
          str(japanese))


def check_save_and_paint(d, work, downloads):
    basic = os.path.join(root, "assets/stages/basic.stg")
    want = resaved(basic, work)
    choose_set(d, "basic.stg")
    check("a shipped set opens", wait_for(d, lambda: state(d)["path"] == "basic.stg"), str(state(d)["path"]))
    got = download(d, downloads, "basic.stg", "save")
    check("a shipped set saved unchanged is what plimo-stage resave writes", got == want,
          f"{len(got or b'')} bytes against {len(want)}")
    check("a save leaves the document clean", not state(d)["dirty"])

    # A stroke along row 1 with tile 3, then a fill of the open space.
    js(d, "document.querySelectorAll('#palette canvas')[3].click()")
    canvas = d.find_element("id", "map")
    x0, y0 = map_point(d, 3, 1)
    x1, y1 = map_point(d, 9, 1)
    ActionChains(d).move_to_element_with_offset(canvas, x0, y0).click_and_hold().move_by_offset((x1 - x0) // 2, 0) \
        .move_by_offset(x1 - x0 - (x1 - x0) // 2, 0).release().perform()
    stroke = [cell(d, c, 1) for c in range(3, 10)]
    check("a mouse stroke paints every cell it crosses", stroke == [3] * 7, str(stroke))
    check("the stroke is one step named in the Edit menu", state(d)["undo"] == "ペイント", state(d)["undo"])
    x, y = map_point(d, 12, 2)
    ActionChains(d).key_down(Keys.CONTROL).move_to_element_with_offset(canvas, x, y).click().key_up(Keys.CONTROL).perform()
    check("Ctrl+click fills the open space joined to the cell",
          cell(d, 12, 2) == 3 and cell(d, 4, 3) == 3 and state(d)["undo"] == "塗りつぶし",
          f"{cell(d, 12, 2)} {cell(d, 4, 3)} {state(d)['undo']}")
    check("the painted document differs", document_bytes(d) != want)
    ActionChains(d).key_down(Keys.CONTROL).send_keys("z").send_keys("z").key_up(Keys.CONTROL).perform()
    check("Ctrl+Z twice: the same bytes again", document_bytes(d) == want and cell(d, 3, 1) == 0)
    ActionChains(d).key_down(Keys.CONTROL).send_keys("y").key_up(Keys.CONTROL).perform()
    check("Ctrl+Y repeats the stroke", cell(d, 3, 1) == 3 and state(d)["redo"] == "塗りつぶし", state(d)["redo"])
    ActionChains(d).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()

    # Shift+drag: a rectangle, with the right button an erasing one.
    x0, y0 = map_point(d, 2, 1)
    x1, y1 = map_point(d, 4, 2)
    ActionChains(d).key_down(Keys.SHIFT).move_to_element_with_offset(canvas, x0, y0).click_and_hold() \
        .move_by_offset(x1 - x0, y1 - y0).release().key_up(Keys.SHIFT).perform()
    check("Shift+drag fills a rectangle", [cell(d, c, r) for r in (1, 2) for c in (2, 3, 4)] == [3] * 6 and
          state(d)["undo"] == "矩形塗りつぶし", state(d)["undo"])
    ActionChains(d).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
    return want


def check_refused_file(d, work, want):
    bad = os.path.join(work, "bad.stg")
    with open(bad, "wb") as f:
        f.write(b" 10 \r\n\r\n1,5\r\n 0 \r\nstage\r\n7,x,1,1\r\n")
    d.find_element("id", "file").send_keys(bad)
    shown = wait_for(d, lambda: "bad.stg" in text(d, "notice-text"))
    notice = text(d, "notice-text")
    check("a refused file is reported with its file, line and reason",
          shown and re.search(r"bad\.stg:7: .*ステージ1", notice) is not None, repr(notice))
    check("a refused file leaves the document as it was", document_bytes(d) == want and state(d)["path"] == "basic.stg")


def check_kept(d):
    """The document comes back after a reload (offered first)."""
    js(d, "const t = document.getElementById('title'); t.value = 'kept'; t.dispatchEvent(new Event('input'))")
    kept = js(d, "return document.body.dataset.kept")
    wait_for(d, lambda: js(d, "return document.body.dataset.kept") != kept)
    want = document_bytes(d)
    open_page(d, url)
    check("a reload offers the document back", wait_for(d, lambda: not js(d, "return document.getElementById('offer').hidden")))
    click(d, "offer-open")
    check("the document comes back", wait_for(d, lambda: state(d)["title"] == "kept") and document_bytes(d) == want,
          state(d)["title"])


def player_shows(d, address, title):
    """Opens the player at `address`; true once, the greeting answered, it
    plays the stage titled `title`."""
    d.get("about:blank")
    d.get(address)
    caption = ""
    for _ in range(100):
        ActionChains(d).send_keys(Keys.ENTER).perform()
        caption = js(d, "const c = document.getElementById('caption'); return c ? c.textContent : ''")
        if caption.startswith(title):
            return True
        time.sleep(0.1)
    print(f"  the player shows {caption!r}")
    return False


def check_address_and_links(d, work, downloads):
    expert = os.path.join(root, "assets/stages/expert.stg")
    want = resaved(expert, work)
    link = subprocess.run([tool, "link", expert, url], check=True, capture_output=True, text=True).stdout.strip()
    open_page(d, link)
    check("a set from #set= opens for editing", wait_for(d, lambda: document_bytes(d) == want))
    click(d, "offer-drop")

    titles = state(d)["titles"]
    for button, is_player in (("edit-link", False), ("copy-link", True)):
        js(d, "document.getElementById('link-output').value = ''")
        click(d, button)
        wait_for(d, lambda: js(d, "return document.getElementById('link-output').value") != "")
        copied = js(d, "return document.getElementById('link-output').value")
        if is_player:
            check("the player's link names plimo.html beside the editor",
                  copied.startswith(url.replace("plimoMaker.html", "plimo.html#set=")), copied[:80])
            check("the player's link plays the set", player_shows(d, copied, titles[0]))
        else:
            open_page(d, copied)
            check("the editor's link opens the same set", wait_for(d, lambda: document_bytes(d) == want))
            if not js(d, "return document.getElementById('offer').hidden"):
                click(d, "offer-drop")
            exported = download(d, downloads, "set.html", "export")
            check("the set exported as a web page", exported is not None and b'data-name="set.stg"' in exported)
            if exported:
                check("the exported page plays the set",
                      player_shows(d, "file://" + os.path.join(downloads, "set.html"), titles[0]))
                open_page(d, copied)


def check_test_play(d):
    open_page(d, url)
    choose_set(d, "basic.stg")
    wait_for(d, lambda: state(d)["path"] == "basic.stg")
    ActionChains(d).send_keys(Keys.F5).perform()
    check("F5 opens test-play", wait_for(d, lambda: js(d, "return document.getElementById('play-window').open")))
    ActionChains(d).key_down(Keys.ARROW_RIGHT).perform()
    cleared = wait_for(d, lambda: js(d, "return document.body.dataset.played") == "cleared", 20)
    ActionChains(d).key_up(Keys.ARROW_RIGHT).perform()
    status = text(d, "play-status")
    check("the first stage cleared by keys, with its ticks", cleared and "クリア！" in status and "ﾃｨｯｸ" in status,
          repr(status))
    ActionChains(d).send_keys(Keys.ESCAPE).perform()
    check("Esc closes test-play", wait_for(d, lambda: not js(d, "return document.getElementById('play-window').open")))


def check_solve(d, work):
    path = os.path.join(work, "proof.stg")
    with open(path, "wb") as f:
        f.write(fixture())
    d.find_element("id", "file").send_keys(path)
    wait_for(d, lambda: state(d)["path"] == "proof.stg")
    ActionChains(d).send_keys(Keys.F6).perform()
    check("stage 1 proven clearable", wait_for(d, lambda: js(d, "return document.body.dataset.solved") == "cleared", 60),
          text(d, "solve-text"))
    check("with the desktop's words", text(d, "solve-text").startswith("ｸﾘｱできます。最短 15 ﾃｨｯｸ"), text(d, "solve-text"))
    click(d, "solve-cancel")
    js(d, "delete document.body.dataset.solved")

    js(d, "const s = document.getElementById('stages'); s.selectedIndex = 1; s.dispatchEvent(new Event('change'))")
    zoom = text(d, "zoom")
    ActionChains(d).send_keys(Keys.F6).perform()
    click(d, "zoom-in")
    answered = text(d, "zoom") != zoom and not js(d, "return document.body.dataset.solved")
    check("the page answers a click while the solver works", answered, f"{zoom} -> {text(d, 'zoom')}")
    check("stage 2 found impossible", wait_for(d, lambda: js(d, "return document.body.dataset.solved") == "impossible", 60),
          text(d, "solve-text"))
    said = text(d, "solve-text")
    check("with the banana no route reaches named", said.startswith("ｸﾘｱできません。×印のﾊﾞﾅﾅ (1 本)") and
          "ﾊﾞﾅﾅ 2 (9, 1)" in said, repr(said))
    click(d, "solve-cancel")


def screenshots(d):
    if not shots:
        return
    os.makedirs(shots, exist_ok=True)
    choose_set(d, "basic.stg")
    ActionChains(d).key_down(Keys.CONTROL).send_keys("0").key_up(Keys.CONTROL).perform()
    for width, height in ((1280, 800), (1024, 768), (768, 1024)):
        viewport(d, width, height)
        time.sleep(0.2)
        fits = js(d, "return [document.documentElement.scrollWidth <= innerWidth, "
                     "document.getElementById('map-scroll').clientHeight > 100]")
        check(f"usable at {width}x{height}: no sideways scrolling, a map to paint on", all(fits), str(fits))
        d.save_screenshot(os.path.join(shots, f"plimoMaker-{width}x{height}.png"))
    d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def main():
    with tempfile.TemporaryDirectory() as work:
        downloads = os.path.join(work, "downloads")
        os.makedirs(downloads)
        d = browser(os.path.join(work, "profile"), downloads)
        try:
            check("the page starts from disk", open_page(d, url))
            s = state(d)
            check("a new document at first, with the desktop's defaults",
                  (s["count"], s["title"], s["friction"], s["lives"], s["width"], s["height"]) ==
                  (1, "ステージ1", 10, 5, 8, 8), str(s))
            js(d, "const s = document.getElementById('language'); s.value = 'ja'; s.dispatchEvent(new Event('change'))")
            check_language(d)
            want = check_save_and_paint(d, work, downloads)
            check_refused_file(d, work, want)
            check_kept(d)
            check_address_and_links(d, work, downloads)
            check_test_play(d)
            check_solve(d, work)
            screenshots(d)
        finally:
            d.quit()
    if failures:
        print(f"{len(failures)} failure(s): " + "; ".join(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
