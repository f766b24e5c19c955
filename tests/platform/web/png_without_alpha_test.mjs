// The web copies of opaque pictures lose their alpha channel and keep every pixel; any
// other picture goes out as it is.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { readPng, unfilter, withoutAlpha } from '../../../tools/png_without_alpha.mjs';
import { sourceDir } from './page_support.mjs';

const cases = [
  // picture, rewritten: whether it comes out without alpha
  ['images/titlescreen.png', true],        // opaque RGBA
  ['images/background.png', true],         // opaque RGBA
  ['images/glass.png', false],             // translucent pixels
  ['images/inner_mask.png', false],        // grey, no alpha to lose
  ['tests/data/pngsuite/png/basi6a08.png', false],  // interlaced RGBA, translucent too
];

for (const [picture, rewritten] of cases) {
  test(`${picture} is ${rewritten ? 'rewritten without alpha, its pixels kept' : 'left as it is'}`, () => {
    const bytes = readFileSync(join(sourceDir, picture));
    const out = withoutAlpha(bytes);
    if (!rewritten) {
      assert.equal(out, bytes);
      return;
    }
    assert.ok(out.length < bytes.length * 0.95, `${out.length} bytes against ${bytes.length}`);
    const before = readPng(bytes);
    const after = readPng(out);
    assert.deepEqual([after.width, after.height, after.colourType, after.depth], [before.width, before.height, 2, 8]);
    const rgba = unfilter(before, 4);
    const rgb = unfilter(after, 3);
    for (let i = 0; i < before.width * before.height; ++i) {
      for (let c = 0; c < 3; ++c) {
        if (rgb[i * 3 + c] !== rgba[i * 4 + c]) assert.fail(`pixel ${i} channel ${c}: ${rgb[i * 3 + c]}, not ${rgba[i * 4 + c]}`);
      }
    }
  });
}
