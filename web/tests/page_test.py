#!/usr/bin/python3
"""The browser player in headless Chromium, opened from disk: the greeting
and the caption, a set from an address made by plimo-stage link, bad
addresses, and a page written by plimo-stage export-html; then from a web
server.

    page_test.py PLIMO.HTML PLIMO-STAGE SOURCE-ROOT

Exit status 77 (skipped) when Chromium, its driver or Selenium is missing.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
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

page, tool, root = (os.path.abspath(a) for a in sys.argv[1:4])
SAMPLE = "サンプルステージ(残り5)"
failures = []


def check(what, condition, detail=""):
    if condition:
        print(f"ok: {what}")
    else:
        failures.append(what)
        print(f"FAIL: {what} {detail}")


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run",
                     "--user-data-dir=" + profile, "--window-size=1024,768"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service(DRIVER), options=options)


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


def first_caption(stage_file):
    dumped = json.loads(subprocess.run([tool, "dump", stage_file], check=True, capture_output=True).stdout)
    return f"{dumped['stages'][0]['title']}(残り{dumped['lives']})"


def packed(data):
    z = zlib.compressobj(9, zlib.DEFLATED, -15)
    raw = z.compress(data) + z.flush()
    return base64.urlsafe_b64encode(raw).decode().rstrip("=")


def main():
    work = tempfile.mkdtemp(prefix="plimo-page-")
    d = browser(os.path.join(work, "profile"))
    try:
        url = "file://" + page
        open_page(d, url)
        check("the caption above the play area", text(d, "caption") == SAMPLE, text(d, "caption"))
        check("the caption as the page's title", d.title == SAMPLE, d.title)
        check("the greeting", shown(d, "message") and text(d, "message-text") == "ぷりも", text(d, "message-text"))
        check("Enter answers the greeting", answer_greeting(d))
        zoom = d.execute_script("return document.getElementById('screen').width / 341")
        check("a whole-number zoom", zoom >= 1 and zoom == int(zoom), str(zoom))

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

        expert = os.path.join(root, "assets/stages/expert.stg")
        exported = os.path.join(work, "expert page.html")
        subprocess.run([tool, "export-html", expert, exported], check=True)
        open_page(d, "file://" + exported.replace(" ", "%20"))
        answer_greeting(d)
        want = first_caption(expert)
        check("a page written by plimo-stage export-html", wait_for(d, lambda: text(d, "caption") == want),
              f"{text(d, 'caption')} / {text(d, 'notice')}")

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
