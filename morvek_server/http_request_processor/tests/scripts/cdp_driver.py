"""Drives one page of a headless Chromium through its DevTools protocol, for the tests.

Usage: cdp_driver.py DEVTOOLS_PORT   (run with /usr/bin/python3, which has python3-websockets)

The browser is started and stopped by the test. Reads one JSON command per line on standard
input and answers each with one JSON line {"ok": ..., ...} on standard output:
  {"cmd": "navigate", "url": U}                 loads U and waits for its load event
  {"cmd": "eval", "expression": E}              the value of E (promises are awaited)
  {"cmd": "waitFor", "expression": E, "limitMs": N}   until E is truthy, at most N ms
  {"cmd": "screenshot", "path": P}              writes a PNG of the page to P
  {"cmd": "setCookie", "cookie": C}             sets the cookie C (Network.setCookie's fields)
  {"cmd": "viewport", "width": W, "height": H}  lays the page out as a W x H screen (a phone's
                                                when "mobile" is true)
  {"cmd": "exceptions"}                         the uncaught script errors seen so far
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
            for event, future in list(self.waiters):
                if event == method and not future.done():
                    future.set_result(message)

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
    raise RuntimeError("unknown command " + name)


async def main():
    port = int(sys.argv[1])
    with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port) as answer:
        targets = json.load(answer)
    url = next(t["webSocketDebuggerUrl"] for t in targets if t.get("type") == "page")
    async with websockets.connect(url, max_size=None, ping_interval=None) as socket:
        page = Page(socket)
        reader = asyncio.ensure_future(page.read())
        await page.call("Page.enable")
        await page.call("Runtime.enable")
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
