"""Drives one page of a headless Chromium through its DevTools protocol, for the tests.

Usage: cdp_driver.py DEVTOOLS_PORT [--new-context]   (run with /usr/bin/python3, which has
python3-websockets)

The browser is started and stopped by the test. With --new-context the driver opens a page of
its own in a new browser context (its own cookies: another user beside the first page). Reads one JSON command per line on standard
input and answers each with one JSON line {"ok": ..., ...} on standard output:
  {"cmd": "navigate", "url": U}                 loads U and waits for its load event
  {"cmd": "eval", "expression": E}              the value of E (promises are awaited)
  {"cmd": "waitFor", "expression": E, "limitMs": N}   until E is truthy, at most N ms
  {"cmd": "screenshot", "path": P}              writes a PNG of the page to P
  {"cmd": "setCookie", "cookie": C}             sets the cookie C (Network.setCookie's fields)
  {"cmd": "viewport", "width": W, "height": H}  lays the page out as a W x H screen (a phone's
                                                when "mobile" is true)
  {"cmd": "exceptions"}                         the uncaught script errors seen so far
  {"cmd": "problems"}                           the console errors, failed requests and answers
                                                of status 400 or more seen so far
  {"cmd": "setFiles", "selector": S, "files": F}  puts the files F (paths) into the file input S
  {"cmd": "key", "key": K, "shift": B}          presses and releases the key K ("Enter")
  {"cmd": "insertText", "text": T}              types T into the focused element
  {"cmd": "downloads", "path": P}               lets downloads go into the directory P
"""
import asyncio
import base64
import json
import sys
import urllib.request

import websockets


class Page:
    def __init__(self, socket):
        self.socket = socket
        self.next_id = 0
        self.pending = {}
        self.waiters = []
        self.exceptions = []
        self.problems = []
        self.urls = {}
        self.context = None

    async def read(self):
        async for text in self.socket:
            message = json.loads(text)
            if "id" in message:
                future = self.pending.pop(message["id"], None)
                if future is not None and not future.done():
                    future.set_result(message)
                continue
            method = message.get("method")
            if method == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.exceptions.append(details.get("exception", {}).get("description")
                                       or details.get("text", ""))
            self.note_problem(method, message.get("params", {}))
            for event, future in list(self.waiters):
                if event == method and not future.done():
                    future.set_result(message)

    def note_problem(self, method, params):
        if method == "Network.requestWillBeSent":
            self.urls[params["requestId"]] = params["request"]["url"]
        elif method == "Network.responseReceived" and params["response"]["status"] >= 400:
            self.problems.append("answer %d %s" % (params["response"]["status"],
                                                   params["response"]["url"]))
        elif method == "Network.loadingFailed" and not params.get("canceled"):
            self.problems.append("failed %s %s" % (params.get("errorText", ""),
                                                   self.urls.get(params["requestId"], "")))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            self.problems.append(("log %s %s" % (params["entry"].get("text", ""),
                                                 params["entry"].get("url", ""))).strip())
        elif method == "Runtime.consoleAPICalled" and params["type"] in ("error", "assert"):
            self.problems.append("console " + " ".join(
                str(a.get("value", a.get("description", ""))) for a in params.get("args", [])))

    async def call(self, method, **params):
        self.next_id += 1
        future = asyncio.get_running_loop().create_future()
        self.pending[self.next_id] = future
        await self.socket.send(json.dumps({"id": self.next_id, "method": method,
                                           "params": params}))
        answer = await future
        if "error" in answer:
            raise RuntimeError(answer["error"].get("message", str(answer["error"])))
        return answer.get("result", {})

    def expect(self, event):
        future = asyncio.get_running_loop().create_future()
        self.waiters.append((event, future))
        return future

    async def evaluate(self, expression):
        result = await self.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                                 returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(result["exceptionDetails"].get("exception", {}).get(
                "description", result["exceptionDetails"].get("text", "")))
        return result.get("result", {}).get("value")


async def run(page, command):
    name = command["cmd"]
    if name == "navigate":
        loaded = page.expect("Page.loadEventFired")
        await page.call("Page.navigate", url=command["url"])
        await asyncio.wait_for(loaded, 60)
        return {}
    if name == "eval":
        return {"value": await page.evaluate(command["expression"])}
    if name == "waitFor":
        loop = asyncio.get_running_loop()
        end = loop.time() + command.get("limitMs", 30000) / 1000.0
        while True:
            if await page.evaluate(command["expression"]):
                return {}
            if loop.time() > end:
                raise RuntimeError("not reached: " + command["expression"])
            await asyncio.sleep(0.1)
    if name == "screenshot":
        shot = await page.call("Page.captureScreenshot", format="png")
        with open(command["path"], "wb") as out:
            out.write(base64.b64decode(shot["data"]))
        return {}
    if name == "setCookie":
        if not (await page.call("Network.setCookie", **command["cookie"])).get("success", True):
            raise RuntimeError("cookie refused")
        return {}
    if name == "viewport":
        await page.call("Emulation.setDeviceMetricsOverride", width=command["width"],
                        height=command["height"], deviceScaleFactor=1,
                        mobile=command.get("mobile", False))
        return {}
    if name == "exceptions":
        return {"value": page.exceptions}
    if name == "problems":
        return {"value": page.problems}
    if name == "setFiles":
        document = await page.call("DOM.getDocument")
        node = await page.call("DOM.querySelector", nodeId=document["root"]["nodeId"],
                               selector=command["selector"])
        await page.call("DOM.setFileInputFiles", nodeId=node["nodeId"], files=command["files"])
        return {}
    if name == "key":
        modifiers = 8 if command.get("shift") else 0
        key = {"key": command["key"], "code": command["key"], "modifiers": modifiers}
        if command["key"] == "Enter":
            key.update(windowsVirtualKeyCode=13, nativeVirtualKeyCode=13, text="\r")
        await page.call("Input.dispatchKeyEvent", type="keyDown", **key)
        key.pop("text", None)
        await page.call("Input.dispatchKeyEvent", type="keyUp", **key)
        return {}
    if name == "insertText":
        await page.call("Input.insertText", text=command["text"])
        return {}
    if name == "downloads":
        where = {"browserContextId": page.context} if page.context else {}
        await page.call("Browser.setDownloadBehavior", behavior="allow",
                        downloadPath=command["path"], **where)
        return {}
    raise RuntimeError("unknown command " + name)


async def new_context_page_url(port):
    with urllib.request.urlopen("http://127.0.0.1:%d/json/version" % port) as answer:
        browser_url = json.load(answer)["webSocketDebuggerUrl"]
    async with websockets.connect(browser_url, max_size=None, ping_interval=None) as socket:
        browser = Page(socket)
        reader = asyncio.ensure_future(browser.read())
        context = await browser.call("Target.createBrowserContext")
        target = await browser.call("Target.createTarget", url="about:blank",
                                    browserContextId=context["browserContextId"])
        reader.cancel()
    return ("ws://127.0.0.1:%d/devtools/page/%s" % (port, target["targetId"]),
            context["browserContextId"])


async def main():
    port = int(sys.argv[1])
    context = None
    if "--new-context" in sys.argv[2:]:
        url, context = await new_context_page_url(port)
    else:
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port) as answer:
            targets = json.load(answer)
        url = next(t["webSocketDebuggerUrl"] for t in targets if t.get("type") == "page")
    async with websockets.connect(url, max_size=None, ping_interval=None) as socket:
        page = Page(socket)
        page.context = context
        reader = asyncio.ensure_future(page.read())
        await page.call("Page.enable")
        await page.call("Runtime.enable")
        await page.call("Network.enable")
        await page.call("Log.enable")
        loop = asyncio.get_running_loop()
        while True:
            line = await loop.run_in_executor(None, sys.stdin.readline)
            if not line:
                break
            try:
                answer = await run(page, json.loads(line))
                answer["ok"] = True
            except Exception as error:  # reported to the test, which fails with the text
                answer = {"ok": False, "error": str(error)}
            sys.stdout.write(json.dumps(answer) + "\n")
            sys.stdout.flush()
        reader.cancel()


asyncio.run(main())
