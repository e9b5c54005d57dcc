// The cockpit page in headless Chromium: served on 127.0.0.1, it shows its
// first frame, takes Left Shift+N and Right Shift+N to each display, Left
// Shift+R to the left one only, and the pointer's travel over the left
// display to the left paddle only. Read from the page's own canvas.
//
// With --desktop PNG, the first frame must also be the desktop cockpit's
// first frame (its screenshot), pixel for pixel, text and all.
//
//   node page_test.js PAGE_DIR [--desktop PNG] [--save PNG]
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const chromium = require('./cdp');

const pageDir = process.argv[2];
const option = name => {
  const i = process.argv.indexOf(name);
  return i > 2 ? process.argv[i + 1] : undefined;
};
const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm'
};

// Pixel colours of the game's drawing and the cockpit's engraving (0xRRGGBB).
const kBrick = 0x3C8CFF, kPaddle = 0xFFC828, kBall = 0xFFFFFF;
const kEngraving = 0xA9AFB6;  // the paddle's amber also writes PAUSED

// The page's folder, and the desktop cockpit's first frame as /desktop.png.
function serve() {
  const server = http.createServer((request, response) => {
    const where = new URL(request.url, 'http://page').pathname;
    const file = where === '/desktop.png' ? option('--desktop') : path.join(pageDir, where);
    fs.readFile(file, (error, data) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'}).end(data);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The pixels of the page's canvas, or of the picture at `url`, as 0xRRGGBB,
// with the canvas's size and its box on the page.
async function picture(page, url) {
  return page.evaluate(async url => {
    let canvas = document.getElementById('cockpit');
    if (url) {
      const image = new Image();
      image.src = url;
      await image.decode();
      canvas = document.createElement('canvas');
      [canvas.width, canvas.height] = [image.width, image.height];
      canvas.getContext('2d').drawImage(image, 0, 0);
    }
    const data =
        canvas.getContext('2d', {willReadFrequently: true}).getImageData(0, 0, canvas.width, canvas.height).data;
    const pixels = new Array(canvas.width * canvas.height);
    for (let i = 0; i < pixels.length; ++i) pixels[i] = (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
    const {x, y, width} = canvas.getBoundingClientRect();
    return {width: canvas.width, height: canvas.height, pixels, box: {x, y, scale: width / canvas.width}};
  }, url);
}

// Where `colour` lies in columns [x0, x1) of the picture, from row y0 down: how many pixels,
// and their mean column and row.
function find(shot, colour, x0, x1, y0 = 0) {
  let count = 0, sx = 0, sy = 0;
  for (let y = y0; y < shot.height; ++y)
    for (let x = x0; x < x1; ++x)
      if (shot.pixels[y * shot.width + x] === colour) ++count, sx += x, sy += y;
  return {count, x: count ? sx / count : NaN, y: count ? sy / count : NaN};
}

let passes = 0, failures = 0;
function expect(ok, what) {
  console.log((ok ? 'ok    ' : 'FAIL  ') + what);
  ok ? ++passes : ++failures;
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The page's picture once `ok(picture)` holds, or after two seconds in vain.
async function pictureOnce(page, ok) {
  for (let tries = 0;; ++tries) {
    const shot = await picture(page);
    if (ok(shot) || tries === 40) return shot;
    await sleep(50);
  }
}

(async () => {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await chromium.launch(process.env.CHROMIUM || '/usr/bin/chromium', {width: 1400, height: 900});
  const started = () => window.velbrikFirstFrame !== undefined;
  try {
    const page = await browser.open(url, started, 20000);
    let shot = await picture(page);
    const left = [0, shot.width / 2], right = [shot.width / 2, shot.width];
    if (option('--desktop')) {
      const desktop = await picture(page, '/desktop.png');
      // All but the status line, whose keys are the page's own (Esc frees the
      // mouse, and quits nothing): its bar and the margin below, the last 18 + 4 rows.
      const above = shot.width * (shot.height - 18 - 4);
      const differing = desktop.pixels.filter((p, i) => i < above && p !== shot.pixels[i]).length;
      expect(
          desktop.width === shot.width && desktop.height === shot.height && differing === 0,
          `the first frame is the desktop cockpit's above the status line (${desktop.width} x ${desktop.height}, ${
              differing} pixels differ)`);
    }
    expect(find(shot, kBrick, 0, shot.width).count === 0, 'before a mode is chosen, no display draws bricks');
    expect(find(shot, kEngraving, 0, shot.width).count > 200, 'the bezels and the status line are engraved');

    // Each display's own Shift picks the game on it.
    await page.chord('ShiftLeft', 'KeyN');
    shot = await pictureOnce(page, shot => find(shot, kBrick, 0, shot.width).count > 0);
    expect(
        find(shot, kBrick, ...left).count > 500 && find(shot, kBrick, ...right).count === 0,
        'Left Shift+N starts the game on the left display only');
    await page.chord('ShiftRight', 'KeyN');

    // The pointer travels to the right over the left display: only its paddle follows.
    const at = x => [shot.box.x + x * shot.box.scale, shot.box.y + shot.height / 2 * shot.box.scale];
    for (let x = -60; x <= 60; x += 12) await page.move(...at(left[1] / 2 + x));
    await page.chord('ShiftLeft', 'KeyR');
    await sleep(300);
    shot = await picture(page);

    // The balls are white, and so is the prompt to release one, drawn above the resting ball.
    const white = (columns, y0) => find(shot, kBall, ...columns, Math.max(0, Math.floor(y0)));
    const paddleLeft = find(shot, kPaddle, ...left), paddleRight = find(shot, kPaddle, ...right);
    expect(
        paddleLeft.x - left[0] > paddleRight.x - right[0] + 20,
        `the left paddle followed the pointer (at ${(paddleLeft.x - left[0]).toFixed(1)}), ` +
            `the right one stayed (at ${(paddleRight.x - right[0]).toFixed(1)})`);
    expect(
        white(left, 0).count > 0 && white(left, paddleLeft.y - 20).count === 0 &&
            white(right, paddleRight.y - 12).count > 0,
        `Left Shift+R released the left ball (at row ${white(left, 0).y}); the right one rests on its paddle (at row ${
            white(right, paddleRight.y - 12).y})`);

    if (option('--save')) {
      const png = await page.evaluate(() => document.getElementById('cockpit').toDataURL('image/png'));
      fs.writeFileSync(option('--save'), Buffer.from(png.split(',')[1], 'base64'));
    }

    // Losing focus pauses: the status line says so, and nothing moves after.
    // Compares whole frames, so it holds whether or not the left ball is
    // still in play by then.
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    const saysPaused = shot => find(shot, kPaddle, 0, shot.width, shot.height - 22).count > 10;
    const paused = await pictureOnce(page, saysPaused);
    await sleep(300);
    const changed = (await picture(page)).pixels.filter((p, i) => p !== paused.pixels[i]).length;
    expect(
        saysPaused(paused) && changed === 0,
        `losing focus pauses, and the status line says PAUSED (${changed} pixels changed while paused)`);

    // One display, shown enlarged: a click on it locks the pointer for
    // playing, and single screen pixels of travel, slow as they come, add up
    // to the paddle's display pixels.
    const one = await browser.open(url + '?displays=1', started, 20000);
    await one.chord('ShiftLeft', 'KeyN');
    const view = await picture(one), scale = view.box.scale;
    const [x0, y0] = [view.box.x + view.width / 2 * scale, view.box.y + view.height / 2 * scale];
    await one.move(x0, y0);
    await one.click(x0, y0);
    await sleep(200);
    expect(await one.evaluate(() => document.pointerLockElement !== null), 'a click on the display locks the pointer');
    const paddleAt = async () => find(await picture(one), kPaddle, 0, view.width, view.height / 2).x;
    const start = await paddleAt();
    for (let i = 1; i <= 40; ++i) {
      await one.move(x0 + i, y0);
      await sleep(30);
    }
    await sleep(200);
    const moved = await paddleAt() - start;
    expect(
        scale > 1 && Math.abs(moved - 40 / scale) <= 1,
        `40 moves of a screen pixel move the paddle 40 / ${scale} display pixels (${moved.toFixed(1)})`);

    // A gamepad's stick held to the left steers the paddle that way, and held
    // still nothing moves.
    await one.evaluate(() => navigator.getGamepads = () => [{axes: [-1, 0], buttons: []}]);
    await sleep(300);
    await one.evaluate(() => navigator.getGamepads = () => [{axes: [0, 0], buttons: []}]);
    await sleep(100);
    const steered = await paddleAt();
    await sleep(200);
    expect(
        steered < start + moved - 8 && await paddleAt() === steered,
        `a gamepad's stick steers the paddle (from ${(start + moved).toFixed(1)} to ${steered.toFixed(1)})`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
})().catch(error => {
  console.error(error);
  process.exit(1);
});
