"""One WebSocket client of the server's event channel for the tests, driven line by line.

Usage: websocket_probe.py URL [COOKIE [ORIGIN]]   (run with /usr/bin/python3, which has python3-websockets)

Prints "open" once the handshake is done, then "frame " and the JSON string of each text frame,
and last "closed <code> <reason>". Reads commands on standard input: "send <text>" sends a text
frame, "close" closes with 1000. An ORIGIN is sent as the "Origin" header. TLS is not verified: the test server's certificate is
self-signed.
"""
import asyncio
import json
import os
import ssl
import sys

import websockets


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


async def commands(socket):
    loop = asyncio.get_running_loop()
    while True:
        line = await loop.run_in_executor(None, sys.stdin.readline)
        if not line:
            return
        line = line.rstrip("\n")
        if line.startswith("send "):
            await socket.send(line[len("send "):])
        elif line == "close":
            await socket.close(1000)
            return


async def main():
    url = sys.argv[1]
    headers = {"Cookie": sys.argv[2]} if len(sys.argv) > 2 and sys.argv[2] else {}
    origin = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] else None
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE
    async with websockets.connect(url, ssl=context, extra_headers=headers, origin=origin,
                                  ping_interval=None, max_size=None) as socket:
        say("open")
        reader = asyncio.ensure_future(commands(socket))
        try:
            async for frame in socket:
                if isinstance(frame, str):
                    say("frame " + json.dumps(frame))
        except websockets.ConnectionClosed:
            pass
        reader.cancel()
        say("closed %d %s" % (socket.close_code or 0, socket.close_reason or ""))
    # The stdin reader thread may still be blocked; leave without waiting for it.
    sys.stdout.flush()
    os._exit(0)


asyncio.run(main())
