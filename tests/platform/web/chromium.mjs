// Debian's Chromium for the web tests and benchmarks: headless, drawing WebGL with
// SwiftShader, in a fresh profile that reaches nothing but the page.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';

// The browser, and close() that also removes its profile. WebGL draws with SwiftShader,
// or with angle 'gl-egl' through the machine's own OpenGL ES over EGL (Mesa's llvmpipe
// here, which Chromium's block list would otherwise refuse).
export async function launchChromium(extraArgs = [], { angle = 'swiftshader' } = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'plasmoria-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', `--use-angle=${angle}`,
           ...(angle === 'swiftshader' ? ['--enable-unsafe-swiftshader'] : ['--ignore-gpu-blocklist']),
           '--disable-gpu-sandbox',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', ...extraArgs],
  });
  return {
    browser,
    async close() {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
