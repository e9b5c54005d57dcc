// Headless Chromium driven over the DevTools protocol on a pipe
// (--remote-debugging-pipe: JSON messages ended by a NUL byte, commands on the
// browser's fd 3, answers and events on its fd 4), with node alone: no package
// from any registry. Just what the page test uses: open a page, evaluate in
// it, keys, the pointer and screenshots; the page's console and errors are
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
    this.shift = false;
    this.pointer = {x: 0, y: 0};
  }

  send(method, params) {
    return this.browser.send(method, params, this.session);
  }

  event(method, params) {
    if (method === 'Runtime.consoleAPICalled')
      console.log('page: ' + params.args.map(a => ('value' in a ? String(a.value) : a.description || a.type)).join(' '));
    else if (method === 'Runtime.exceptionThrown')
      console.log('page error: ' + ((params.exceptionDetails.exception || {}).description || params.exceptionDetails.text));
  }

  // A key down or up ('keyDown', 'keyUp') by its DOM code: ShiftLeft,
  // ShiftRight or KeyA to KeyZ.
  async key(type, code) {
    const shift = {ShiftLeft: 1, ShiftRight: 2}[code], letter = code.slice(3);
    if (shift) this.shift = type === 'keyDown';
    const key = shift ? 'Shift' : this.shift ? letter : letter.toLowerCase();
    const text = !shift && type === 'keyDown' ? key : undefined;
    await this.send('Input.dispatchKeyEvent', {
      type: text ? 'keyDown' : type === 'keyDown' ? 'rawKeyDown' : 'keyUp',
      key,
      code,
      windowsVirtualKeyCode: shift ? 16 : letter.charCodeAt(0),
      location: shift || 0,
      modifiers: this.shift ? 8 : 0,
      text
    });
  }

  // Moves the pointer like a real one: `steps` moves along the way, the last one at (x, y).
  async move(x, y, steps = 1) {
    const from = this.pointer;
    for (let i = 1; i <= steps; ++i) {
      this.pointer = {x: from.x + (x - from.x) * i / steps, y: from.y + (y - from.y) * i / steps};
      await this.send('Input.dispatchMouseEvent', {type: 'mouseMoved', ...this.pointer, button: 'none'});
    }
  }

  async click() {
    for (const type of ['mousePressed', 'mouseReleased'])
      await this.send('Input.dispatchMouseEvent', {type, ...this.pointer, button: 'left', clickCount: 1});
  }

  async goto(url) {
    const loaded = this.browser.next('Page.loadEventFired', this.session);
    await this.send('Page.navigate', {url});
    await loaded;
  }

  // Runs `fn(...args)` in the page and gives back what it returns (awaited, as
  // plain data).
  async evaluate(fn, ...args) {
    const expression = typeof fn === 'function' ? `(${fn})(...${JSON.stringify(args)})` : fn;
    const {result, exceptionDetails} =
        await this.send('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails)
      throw new Error(`cdp: ${(exceptionDetails.exception || {}).description || exceptionDetails.text}`);
    return result.value;
  }

  async waitFor(expression, timeout) {
    const end = Date.now() + timeout;
    while (!(await this.evaluate(expression))) {
      if (Date.now() > end) throw new Error(`cdp: waited in vain for ${expression}`);
      await new Promise(resolve => setTimeout(resolve, 20));
    }
  }

  async screenshot(clip) {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png', clip: {...clip, scale: 1}});
    return Buffer.from(data, 'base64');
  }
}

class Browser {
  constructor(child, profile, viewport) {
    this.child = child;
    this.profile = profile;
    this.viewport = viewport;
    this.pending = new Map();
    this.waiters = [];
    this.pages = new Map();
    this.id = 0;
    let buffered = '';
    child.stdio[4].on('data', chunk => {
      const parts = (buffered + chunk.toString('utf8')).split('\0');
      buffered = parts.pop();
      parts.forEach(part => this.receive(JSON.parse(part)));
    });
    this.exited = new Promise(resolve => child.on('exit', resolve));
  }

  receive(message) {
    if (message.id !== undefined) {
      const {resolve, reject, method} = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`cdp: ${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    const page = this.pages.get(message.sessionId);
    if (page) page.event(message.method, message.params);
    this.waiters = this.waiters.filter(w => {
      if (w.method !== message.method || w.session !== message.sessionId) return true;
      w.resolve(message.params);
      return false;
    });
  }

  send(method, params = {}, sessionId) {
    const id = ++this.id;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.child.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + '\0');
    });
  }

  // The next event `method` of the session.
  next(method, session) {
    return new Promise(resolve => this.waiters.push({method, session, resolve}));
  }

  async newPage() {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId);
    this.pages.set(sessionId, page);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', {...this.viewport, deviceScaleFactor: 1, mobile: false});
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
  const child = childProcess.spawn(executablePath, [
    '--headless', '--remote-debugging-pipe', `--user-data-dir=${profile}`, '--no-first-run', '--disable-gpu',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--mute-audio', '--no-sandbox', `--window-size=${viewport.width},${viewport.height}`, 'about:blank'
  ], {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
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
