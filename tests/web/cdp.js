// Headless Chromium driven over the DevTools protocol on a pipe
// (--remote-debugging-pipe: JSON messages ended by a NUL byte, commands on the
// browser's fd 3, answers and events on its fd 4), with node alone: no package
// from any registry. Just what the page tests use: open a page, evaluate in
// it, keys, pointer moves and screenshots.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// Keys by their DOM code: the key they type, the Windows key code the
// protocol wants, and where on the keyboard they lie (1 left, 2 right).
function keyOf(code) {
  const shifts = {ShiftLeft: 1, ShiftRight: 2};
  if (code in shifts) return {code, key: 'Shift', keyCode: 16, location: shifts[code]};
  const letter = /^Key([A-Z])$/.exec(code);
  if (letter) return {code, key: letter[1].toLowerCase(), keyCode: letter[1].charCodeAt(0), location: 0};
  const named = {
    Escape: 27, Space: 32, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Period: 190,
    F1: 112, F5: 116, F11: 122, F12: 123
  };
  if (code in named) return {code, key: code === 'Space' ? ' ' : code, keyCode: named[code], location: 0};
  throw new Error(`cdp: no key ${code}`);
}

class Page {
  constructor(browser, session) {
    this.browser = browser;
    this.session = session;
    this.listeners = {console: [], pageerror: []};
    this.shift = false;
    this.pointer = {x: 0, y: 0};
    this.keyboard = {
      down: code => this.key('keyDown', code),
      up: code => this.key('keyUp', code),
      press: async code => {
        await this.key('keyDown', code);
        await this.key('keyUp', code);
      }
    };
    this.mouse = {
      // Like a real pointer: `steps` moves along the way, the last one at (x, y).
      move: async (x, y, options = {}) => {
        const steps = Math.max(1, options.steps || 1), from = this.pointer;
        for (let i = 1; i <= steps; ++i) {
          const at = {x: from.x + (x - from.x) * i / steps, y: from.y + (y - from.y) * i / steps};
          await this.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x: at.x, y: at.y, button: 'none'});
          this.pointer = at;
        }
      },
      down: () => this.button('mousePressed'),
      up: () => this.button('mouseReleased')
    };
  }

  send(method, params) {
    return this.browser.send(method, params, this.session);
  }

  button(type) {
    const {x, y} = this.pointer;
    return this.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
  }

  on(name, listener) {
    this.listeners[name].push(listener);
  }

  event(method, params) {
    if (method === 'Runtime.consoleAPICalled') {
      const text = params.args.map(a => ('value' in a ? String(a.value) : a.description || a.type)).join(' ');
      this.listeners.console.forEach(l => l({text: () => text}));
    } else if (method === 'Runtime.exceptionThrown') {
      const details = params.exceptionDetails;
      const message = (details.exception && details.exception.description) || details.text;
      this.listeners.pageerror.forEach(l => l({message}));
    }
  }

  async key(type, code) {
    const key = keyOf(code);
    if (key.key === 'Shift') this.shift = type === 'keyDown';
    const typed = this.shift && key.key.length === 1 ? key.key.toUpperCase() : key.key;
    const text = type === 'keyDown' && typed.length === 1 ? typed : undefined;
    await this.send('Input.dispatchKeyEvent', {
      type: text ? 'keyDown' : type === 'keyDown' ? 'rawKeyDown' : 'keyUp',
      key: typed,
      code: key.code,
      windowsVirtualKeyCode: key.keyCode,
      location: key.location,
      modifiers: this.shift ? 8 : 0,
      text
    });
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
      throw new Error(`cdp: ${(exceptionDetails.exception && exceptionDetails.exception.description) ||
                      exceptionDetails.text}`);
    return result.value;
  }

  async waitForFunction(expression, options = {}) {
    const end = Date.now() + (options.timeout || 30000);
    while (!(await this.evaluate(expression))) {
      if (Date.now() > end) throw new Error(`cdp: waited in vain for ${expression}`);
      await new Promise(resolve => setTimeout(resolve, 20));
    }
  }

  async screenshot(options = {}) {
    const clip = options.clip && {...options.clip, scale: 1};
    const {data} = await this.send('Page.captureScreenshot', {format: 'png', clip});
    return Buffer.from(data, 'base64');
  }
}

class Browser {
  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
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
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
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
    if (this.viewport)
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

// Starts the browser, headless, in a profile of its own that goes with it.
async function launch({executablePath, args = [], defaultViewport}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velbrik-chromium-'));
  const child = childProcess.spawn(executablePath, [
    '--headless', '--remote-debugging-pipe', `--user-data-dir=${profile}`, '--no-first-run', '--disable-gpu',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--mute-audio', ...args, 'about:blank'
  ], {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
  let errors = '';
  child.stderr.on('data', chunk => errors = (errors + chunk).slice(-2000));
  const browser = new Browser(child, profile);
  browser.viewport = defaultViewport;
  const started = browser.send('Browser.getVersion');
  const failed = browser.exited.then(code => {
    throw new Error(`cdp: ${executablePath} ended (${code}) before it answered: ${errors}`);
  });
  failed.catch(() => {});  // once started, its end is close()'s business
  await Promise.race([started, failed]);
  return browser;
}

module.exports = {launch};
