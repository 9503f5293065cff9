// Serves the built page on 127.0.0.1 only: the four files of the build folder, gzip-compressed when
// the browser takes it (the transfer a phone would see). Usable alone (`node web-serve.js DIR PORT`)
// or from a test (`serve(dir, 0)` picks a free port).
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const kFiles = {
  "/solitaire.html": "text/html; charset=utf-8",
  "/solitaire.js": "text/javascript",
  "/solitaire.wasm": "application/wasm",
  "/solitaire.data": "application/octet-stream",
};

function serve(dir, port) {
  const packed = new Map();  // file -> gzip, made once per modification time
  const server = http.createServer((req, res) => {
    let name = new URL(req.url, "http://127.0.0.1").pathname;
    if (name === "/") name = "/solitaire.html";
    const type = kFiles[name];
    if (!type || (req.method !== "GET" && req.method !== "HEAD")) {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found\n");
      return;
    }
    const file = path.join(dir, name);
    let stat;
    try {
      stat = fs.statSync(file);
    } catch (e) {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not built\n");
      return;
    }
    let body = fs.readFileSync(file);
    const headers = { "Content-Type": type, "Cache-Control": "no-cache" };
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      const key = file + ":" + stat.mtimeMs;
      if (!packed.has(key)) packed.set(key, zlib.gzipSync(body, { level: 9 }));
      body = packed.get(key);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

module.exports = { serve, kFiles };

if (require.main === module) {
  const dir = process.argv[2] || "build/web";
  const port = Number(process.argv[3] || 8000);
  serve(dir, port).then((server) => {
    console.log(`Serving ${dir} on http://127.0.0.1:${server.address().port}/solitaire.html (Ctrl+C ends)`);
  }, (e) => {
    console.error(`cannot serve on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  });
}
