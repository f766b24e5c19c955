// A PNG whose every pixel is opaque, written again without its alpha channel: the same
// pixels in a tenth fewer bytes for the game's screens, which the web page downloads
// first. The game's loader reads RGB as well as RGBA (an opaque alpha is added back).
// Only 8-bit RGBA without interlacing is rewritten; anything else comes back as it was.
import { deflateSync, inflateSync } from 'node:zlib';

const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// {width, height, colourType, depth, interlace, data (the inflated rows)}, or null.
export function readPng(bytes) {
  if (bytes.length < 8 || !bytes.subarray(0, 8).equals(signature)) return null;
  let offset = 8;
  let header = null;
  const idat = [];
  while (offset + 8 <= bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const data = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      header = { width: data.readUInt32BE(0), height: data.readUInt32BE(4), depth: data[8], colourType: data[9],
                 interlace: data[12] };
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    offset += 12 + length;
  }
  if (!header) return null;
  return { ...header, data: inflateSync(Buffer.concat(idat)) };
}

const paeth = (a, b, c) => {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
};

// The rows' pixels, unfiltered: width * bpp bytes a row.
export function unfilter({ width, height, data }, bpp) {
  const stride = width * bpp;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = data[y * (stride + 1)];
    const row = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= bpp ? out[y * stride + x - bpp] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? out[(y - 1) * stride + x - bpp] : 0;
      const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      out[y * stride + x] = (row[x] + predicted) & 0xff;
    }
  }
  return out;
}

// Each row under the filter whose bytes sum smallest as signed values (as libpng does).
function filterRows(pixels, width, height, bpp) {
  const stride = width * bpp;
  const out = Buffer.alloc((stride + 1) * height);
  const trial = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    let best = 0;
    let bestCost = Infinity;
    for (let filter = 0; filter < 5; ++filter) {
      let cost = 0;
      for (let x = 0; x < stride; ++x) {
        const value = pixels[y * stride + x];
        const a = x >= bpp ? pixels[y * stride + x - bpp] : 0;
        const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
        const c = x >= bpp && y > 0 ? pixels[(y - 1) * stride + x - bpp] : 0;
        const byte = (value - [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter]) & 0xff;
        trial[x] = byte;
        cost += byte < 128 ? byte : 256 - byte;
      }
      if (cost < bestCost) {
        bestCost = cost;
        best = filter;
        out[y * (stride + 1)] = filter;
        trial.copy(out, y * (stride + 1) + 1);
      }
    }
  }
  return out;
}

// The PNG without its alpha channel when every pixel is opaque and that is smaller;
// otherwise the bytes as they came.
export function withoutAlpha(bytes) {
  const png = readPng(bytes);
  if (!png || png.colourType !== 6 || png.depth !== 8 || png.interlace !== 0) return bytes;
  const rgba = unfilter(png, 4);
  const count = png.width * png.height;
  const rgb = Buffer.alloc(count * 3);
  for (let i = 0; i < count; ++i) {
    if (rgba[i * 4 + 3] !== 255) return bytes;
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(png.width, 0);
  header.writeUInt32BE(png.height, 4);
  header[8] = 8;
  header[9] = 2;  // RGB
  const idat = deflateSync(filterRows(rgb, png.width, png.height, 3), { level: 9, memLevel: 9 });
  const out = Buffer.concat([signature, chunk('IHDR', header), chunk('IDAT', idat), chunk('IEND', Buffer.alloc(0))]);
  return out.length < bytes.length ? out : bytes;
}
