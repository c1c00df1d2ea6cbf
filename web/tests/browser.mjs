// Debian's chromium, driven by playwright-core: never a browser of playwright's own.
import { chromium } from 'playwright-core';

export const kChromium = process.env.STABPLOT_CHROMIUM || '/usr/bin/chromium';

export function launch() {
  return chromium.launch({
    executablePath: kChromium,
    headless: true,
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}
