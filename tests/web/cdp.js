// Headless Chromium driven over the DevTools protocol on a pipe
// (--remote-debugging-pipe: JSON messages ended by a NUL byte, commands on the
// browser's fd 3, answers and events on its fd 4), with node alone: no package
// from any registry. Just what the page test uses: open a page, evaluate in
// it, keys and the pointer; the pages' console and errors are
// printed as they come.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

class Page {
  constructor(browser, session) {
    this.browser = browser;
    this.session = session;
  }

  send(method, params) { return this.browser.send(method, params, this.session); }

  // Presses the keys down in order, then lets them go in reverse: by their DOM
  // codes (ShiftLeft, KeyN), all the page reads of them.
  async chord(...codes) {
    for (const code of codes) await this.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', code});
    for (const code of codes.reverse()) await this.send('Input.dispatchKeyEvent', {type: 'keyUp', code});
  }

  async move(x, y) { await this.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y, button: 'none'}); }

  async click(x, y) {
    for (const type of ['mousePressed', 'mouseReleased'])
      await this.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
  }

  // Runs `fn(...args)` in the page and gives back what it returns (awaited, as
  // plain data).
  async evaluate(fn, ...args) {
    const expression = `(${fn})(...${JSON.stringify(args)})`;
    const {result, exceptionDetails} =
        await this.send('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails)
      throw new Error(`cdp: ${(exceptionDetails.exception || {}).description || exceptionDetails.text}`);
    return result.value;
  }
}

class Browser {
  constructor(child, profile, viewport) {
    this.child = child;
    this.profile = profile;
    this.viewport = viewport;
    this.pending = new Map();
    this.id = 0;
    let buffered = '';
    child.stdio[4].on('data', chunk => {
      const parts = (buffered + chunk.toString('utf8')).split('\0');
      buffered = parts.pop();
      parts.forEach(part => this.receive(JSON.parse(part)));
    });
    this.exited = new Promise(resolve => child.on('exit', resolve));
  }

  receive({id, error, result, method, params}) {
    if (id !== undefined) {
      const {resolve, reject, asked} = this.pending.get(id);
      this.pending.delete(id);
      return error ? reject(new Error(`cdp: ${asked}: ${error.message}`)) : resolve(result);
    }
    if (method === 'Runtime.consoleAPICalled')
      console.log(
          'page: ' + params.args.map(a => ('value' in a ? String(a.value) : a.description || a.type)).join(' '));
    else if (method === 'Runtime.exceptionThrown')
      console.log(
          'page error: ' + ((params.exceptionDetails.exception || {}).description || params.exceptionDetails.text));
  }

  send(method, params = {}, sessionId) {
    const id = ++this.id;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, asked: method});
      this.child.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + '\0');
    });
  }

  // A page at `url`, once `ready()` holds in it (asked again while it loads).
  async open(url, ready, timeout) {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId);
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', {...this.viewport, deviceScaleFactor: 1, mobile: false});
    await page.send('Page.navigate', {url});
    for (const end = Date.now() + timeout; !(await page.evaluate(ready).catch(() => false));) {
      if (Date.now() > end) throw new Error(`cdp: ${url}: waited in vain for ${ready}`);
      await new Promise(resolve => setTimeout(resolve, 20));
    }
    return page;
  }

  async close() {
    this.send('Browser.close').catch(() => {});
    await Promise.race([this.exited, new Promise(resolve => setTimeout(resolve, 5000))]);
    this.child.kill('SIGKILL');
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

// Starts the browser, headless, with a window and pages of `viewport`'s size,
// in a profile of its own that goes with it.
async function launch(executablePath, viewport) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velbrik-chromium-'));
  const child = childProcess.spawn(
      executablePath,
      [
        '--headless', '--remote-debugging-pipe', `--user-data-dir=${profile}`, '--no-first-run', '--disable-gpu',
        '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
        '--mute-audio', '--no-sandbox', `--window-size=${viewport.width},${viewport.height}`, 'about:blank'
      ],
      {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
  let errors = '';
  child.stderr.on('data', chunk => errors = (errors + chunk).slice(-2000));
  const browser = new Browser(child, profile, viewport);
  const started = browser.send('Browser.getVersion');
  const failed = browser.exited.then(code => {
    throw new Error(`cdp: ${executablePath} ended (${code}) before it answered: ${errors}`);
  });
  failed.catch(() => {});  // once started, its end is close()'s business
  await Promise.race([started, failed]);
  return browser;
}

module.exports = {launch};
