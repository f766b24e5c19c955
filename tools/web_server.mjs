// A static file server for the web build, on 127.0.0.1 only: `make web-serve` runs it,
// and the browser tests start it on a free port. Usage: node tools/web_server.mjs DIR [PORT]
// Files under files/ carry a hash of their content in their name (tools/web_stamp.mjs)
// and are kept for a year; everything else (the page, sw.js) is asked for again each
// time and answered 304 when unchanged (ETag). Text and code go out compressed when
// the browser takes it (Brotli or gzip); pictures and MP3s, already compressed, do not.
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile, stat } from 'node:fs/promises';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',  // browsers compile wasm while it streams only with this type
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.mp3': 'audio/mpeg',
  '.wav': 'audio/wav',
  '.webmanifest': 'application/manifest+json',
};
const yearSeconds = 365 * 24 * 3600;

// Serves the files of `folder` that the page loads, nothing else; resolves to the server
// once it listens (port 0: a free one, read from server.address().port). server.folder
// may be changed while it runs (the tests serve a second build so). `intercept`, when
// given, sees each request first (request, response, path) and answers it itself by
// returning true: the tests refuse or cut a file so. `encodings`: the compressions it
// offers, best first (['gzip'] is a plain static host's, [] none). `plain` serves as a
// plain static host may: no caching headers and nothing compressed, only the type and
// the length.
export function serve(folder, port = 0, { intercept, plain = false, encodings = ['br', 'gzip'] } = {}) {
  const prepared = new Map();  // file -> {mtimeMs, size, body, etag, encoded: {br, gzip}}
  async function prepare(file) {
    const info = await stat(file);
    const known = prepared.get(file);
    if (known && known.mtimeMs === info.mtimeMs && known.size === info.size) return known;
    const body = await readFile(file);
    const entry = { mtimeMs: info.mtimeMs, size: info.size, body, encoded: {},
                    etag: `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"` };
    // Compressed where that saves at least a tenth.
    if (!/\.(png|mp3)$/.test(file)) {
      const br = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } });
      const gzip = gzipSync(body, { level: 9 });
      if (br.length < body.length * 0.9) entry.encoded.br = br;
      if (gzip.length < body.length * 0.9) entry.encoded.gzip = gzip;
    }
    prepared.set(file, entry);
    return entry;
  }

  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (intercept && intercept(request, response, path)) return;
    const root = resolve(server.folder);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    const type = types[extname(file)];
    if (!file.startsWith(root + sep) || !type || !['GET', 'HEAD'].includes(request.method)) {
      response.writeHead(404).end();
      return;
    }
    let entry;
    try {
      entry = await prepare(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const hashed = path.startsWith('/files/');
    const headers = {
      'Content-Type': type,
      'Cache-Control': hashed ? `public, max-age=${yearSeconds}, immutable` : 'no-cache',
      ETag: entry.etag,
      Vary: 'Accept-Encoding',
    };
    if (plain) {
      response.setHeader('Content-Type', type);
      response.setHeader('Content-Length', entry.body.length);
      response.writeHead(200);
      response.end(request.method === 'HEAD' ? undefined : entry.body);
      return;
    }
    for (const [name, value] of Object.entries(headers)) response.setHeader(name, value);
    if (request.headers['if-none-match'] === entry.etag) {
      response.writeHead(304).end();
      return;
    }
    const accepted = String(request.headers['accept-encoding'] ?? '');
    let body = entry.body;
    for (const encoding of encodings) {
      if (entry.encoded[encoding] && new RegExp(`\\b${encoding}\\b`).test(accepted)) {
        body = entry.encoded[encoding];
        response.setHeader('Content-Encoding', encoding);
        break;
      }
    }
    response.setHeader('Content-Length', body.length);
    response.writeHead(200);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  server.folder = folder;
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder = 'build-web', port = '8080'] = process.argv.slice(2);
  const server = await serve(folder, Number(port));
  console.log(`Plasmoria: http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
