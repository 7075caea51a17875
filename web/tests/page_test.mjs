// The page in the system's chromium, driven by puppeteer-core: opened from
// file:// as a copy alone in a folder of its own, the way a teacher hands it out.
//
//   node --test page_test.mjs   (PAGE=the page's file, CHROMIUM=the browser,
//                                PICTURES=a folder for the pictures to look at)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const work = fs.mkdtempSync(path.join(os.tmpdir(), "leontief-page-"));
const pageFile = path.join(work, "leontief-balance.html");
fs.copyFileSync(process.env.PAGE, pageFile);
const pictures = process.env.PICTURES || path.join(work, "pictures");
fs.mkdirSync(pictures, { recursive: true });

// The task of the program's own example, and its X as the result window gives it.
const header = "Отрасль\tПромышленность\tСельское хозяйство\tКонечный продукт\n";
const example = header + "Промышленность\t0,3\t0,1\t100\nСельское хозяйство\t0,2\t0,5\t200\n";
const exampleX = ["212,121212121212", "484,848484848485"];

function utf16(text) {
  return Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, "utf16le")]);
}
function cp1251(text) {
  return execFileSync("iconv", ["-f", "UTF-8", "-t", "CP1251"], { input: text });
}

let browser;
let page;
const dialogs = [];
const fetched = []; // whatever the page asks for beyond itself

async function fresh({ width = 1280, height = 900, scale = 1, dark = false, language = "ru-RU" } = {}) {
  if (page) await page.close();
  page = await browser.newPage();
  page.on("request", (request) => {
    if (!/^(file|data|blob):/.test(request.url())) fetched.push(request.url());
  });
  page.on("dialog", async (dialog) => {
    dialogs.push(dialog.message());
    await dialog.dismiss();
  });
  // The browser's language, which gives the page its decimal separator.
  await page.evaluateOnNewDocument((language) => {
    Object.defineProperty(navigator, "language", { get: () => language });
  }, language);
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: dark ? "dark" : "light" }]);
  await page.goto("file://" + pageFile);
  await page.waitForSelector("html[data-ready=true]");
  return page;
}

async function openFile(selector, name, bytes) {
  const file = path.join(work, name);
  fs.writeFileSync(file, bytes);
  const input = await page.$(selector);
  const started = Date.now();
  await input.uploadFile(file);
  return started;
}

async function grossOutput() {
  await page.waitForSelector("#result:not([hidden])");
  return page.$$eval("#gross-output tbody tr", (rows) => rows.map((row) => [row.cells[0].textContent, row.cells[1].textContent]));
}

async function typeTask(count, names, rows) {
  await page.select("#count", String(count));
  for (const [i, name] of names.entries()) {
    const field = await page.$(`input[data-name="${i}"]`);
    await field.click({ clickCount: 3 });
    await field.type(name);
  }
  for (const [i, row] of rows.entries()) {
    for (const [j, text] of row.entries()) {
      const cell = await page.$(`#data input[data-row="${i}"][data-column="${j}"]`);
      await cell.click({ clickCount: 3 });
      await page.keyboard.press("Backspace");
      await cell.type(text);
    }
  }
}

// The bytes "Сохранить задачу" downloads.
async function savedTask() {
  const downloads = fs.mkdtempSync(path.join(work, "downloads-"));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await page.click("#save-task");
  const saved = path.join(downloads, "задача.tsv");
  while (!fs.existsSync(saved)) await new Promise((resolve) => setTimeout(resolve, 50));
  return fs.readFileSync(saved);
}

async function cellTexts() {
  return page.$$eval("#data tbody tr", (rows) => rows.map((row) => [...row.querySelectorAll("input")].map((input) => input.value)));
}

before(async () => {
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // Chromium refuses its sandbox to root; any other user keeps it.
    args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
  });
});

after(async () => {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
  assert.deepEqual(dialogs, [], "the page opens no dialog box");
  assert.deepEqual(fetched, [], "the page fetches nothing");
});

describe("a task file opened from disk", () => {
  const encodings = [
    ["UTF-8, tabs", "task.tsv", Buffer.from(example)],
    ["a spreadsheet's CSV: BOM, CRLF, \";\", quotes, \".\"", "task.csv",
      Buffer.from("\ufeff" + example.replace(/\t/g, ";").replace(/,/g, ".").replace(/\n/g, "\r\n").replace("Промышленность;", "\"Промышленность\";"))],
    ["Unicode text (UTF-16)", "task.txt", utf16(example)],
    ["Windows-1251", "task-1251.csv", cp1251(example.replace(/\t/g, ";"))],
  ];
  for (const [what, name, bytes] of encodings) {
    test(what, async () => {
      await fresh();
      const started = await openFile("#task-file", name, bytes);
      const x = await grossOutput();
      console.log(`${what}: first result ${Date.now() - started} ms after the file was chosen`);
      assert.deepEqual(x, [["Промышленность", exampleX[0]], ["Сельское хозяйство", exampleX[1]]]);
      assert.deepEqual(await cellTexts(), [["0,3", "0,1", "100"], ["0,2", "0,5", "200"]]);
    });
  }

  test("five sectors with a whole X and every further line", async () => {
    // A in twentieths and X in hundreds make Y = (E − A)X whole, so X reads back whole.
    const a = [
      [0.1, 0.05, 0.2, 0, 0.15],
      [0.05, 0.2, 0.1, 0.1, 0],
      [0.2, 0, 0.05, 0.15, 0.1],
      [0, 0.1, 0.15, 0.2, 0.05],
      [0.15, 0.1, 0, 0.05, 0.2],
    ];
    const x = [100, 200, 300, 400, 500];
    const names = ["Энергетика", "Машиностроение", "Сельское хозяйство", "Транспорт", "Услуги"];
    const y = a.map((row, i) => Math.round(x[i] - row.reduce((sum, aij, j) => sum + aij * x[j], 0)));
    const comma = (v) => String(v).replace(".", ",");
    const file =
      ["Отрасль", ...names, "Конечный продукт"].join("\t") + "\n" +
      names.map((name, i) => [name, ...a[i].map(comma), y[i]].join("\t")).join("\n") + "\n" +
      "Сценарий\tΔY\t10\t0\t0\t0\t5\nЦены\tv\t0,3\t0,3\t0,3\t0,3\t0,3\nРесурс\tТруд\t0,2\t0,3\t0,4\t0,1\t0,5\n";
    await fresh({ width: 390, height: 844 });
    await openFile("#task-file", "five.tsv", Buffer.from(file));
    assert.deepEqual(await grossOutput(), names.map((name, i) => [name, String(x[i])]));
    const report = await page.$eval("#report", (r) => r.textContent);
    for (const section of ["Сценарий", "Цены", "Ресурсы"]) assert.match(report, new RegExp(section));
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
  });

  test("a task's further lines are kept and the report answers them", async () => {
    await fresh();
    await openFile("#task-file", "scenario.tsv", Buffer.from(example + "Сценарий\tΔY\t10\t0\n"));
    await grossOutput();
    assert.match(await page.$eval("#task-lines", (p) => p.textContent), /Сценарий ΔY: 10; 0/);
    assert.match(await page.$eval("#report", (r) => r.textContent), /Сценарий/);
  });

  test("names from a file are shown as plain text", async () => {
    await fresh();
    const name = '<img src=x onerror="alert(1)">';
    await openFile("#task-file", "names.tsv", Buffer.from(example.replaceAll("Промышленность", name)));
    assert.equal((await grossOutput())[0][0], name);
    assert.equal(await page.$$eval("img", (images) => images.length), 0);
    assert.match(await page.$eval("#report", (r) => r.textContent), /<img src=x/);
  });

  const refused = [
    ["a workbook", "book.xlsx", Buffer.from("PK\x03\x04rest of a zip"), /Это книга электронной таблицы/],
    ["a file above 1 MB", "big.tsv", Buffer.concat([Buffer.from(example), Buffer.alloc(3 * 1024 * 1024, 0x20)]), /Файл больше 1 МБ: 3145[0-9]{3} байт/],
    ["a field that is no number", "bad.tsv", Buffer.from(example.replace("0,1", "0,3,1")), /Строка 2, поле 3: "0,3,1" — не число/],
  ];
  for (const [what, name, bytes, message] of refused) {
    test(`${what} is refused in place, the table kept`, async () => {
      await fresh();
      await typeTask(2, ["А", "Б"], [["0,1", "0,2", "10"], ["0,3", "0,4", "20"]]);
      await openFile("#task-file", name, bytes);
      await page.waitForFunction(() => document.getElementById("task-error").textContent !== "");
      assert.match(await page.$eval("#task-error", (e) => e.textContent), message);
      assert.match(await page.$eval("#task-error", (e) => e.textContent), new RegExp(name.replace(".", "\\.")));
      assert.deepEqual(await cellTexts(), [["0,1", "0,2", "10"], ["0,3", "0,4", "20"]]);
    });
  }
});

describe("a task typed", () => {
  test("Calculate shows X as the result window does, then the worked solution", async () => {
    await fresh();
    await typeTask(2, ["Промышленность", "Сельское хозяйство"], [["0,3", "0,1", "100"], ["0,2", "0,5", "200"]]);
    await page.keyboard.down("Control");
    await page.keyboard.press("Enter");
    await page.keyboard.up("Control");
    assert.deepEqual((await grossOutput()).map((row) => row[1]), exampleX);
    const headings = await page.$$eval("#report h2", (hs) => hs.map((h) => h.textContent));
    assert.ok(headings.length >= 10, headings.join(" | "));
    assert.equal(await page.$$eval("#report svg", (svgs) => svgs.length), 2);
    assert.equal(await page.evaluate(() => document.activeElement.id), "result-title");
    // X has one name on the page and in its report
    assert.doesNotMatch(await page.evaluate(() => document.body.textContent), /валовый/i);
  });

  test("under English the separator is \".\", and \",\" is read too", async () => {
    await fresh({ language: "en-GB" });
    await typeTask(2, ["A", "B"], [["0.3", "0,1", "100"], ["0,2", "0.5", "200"]]);
    await page.click("#calculate");
    assert.deepEqual((await grossOutput()).map((row) => row[1]), exampleX.map((x) => x.replace(",", ".")));
  });

  test("the decimals set the report's numbers", async () => {
    await fresh();
    await typeTask(2, ["А", "Б"], [["0,3", "0,1", "100"], ["0,2", "0,5", "200"]]);
    const digits = await page.$("#digits");
    await digits.click({ clickCount: 3 });
    await digits.type("5");
    await page.click("#calculate");
    await grossOutput();
    assert.match(await page.$eval("#report", (r) => r.textContent), /212,12121/);
  });

  const bad = [
    ["an empty coefficient", [["0,3", "", "100"], ["0,2", "0,5", "200"]], [0, 1], "Ошибка при вводе потребления/производства"],
    ["a word for a final product", [["0,3", "0,1", "100"], ["0,2", "0,5", "много"]], [1, 2], "Ошибка при вводе конечного продукта"],
  ];
  for (const [what, rows, [r, c], message] of bad) {
    test(`${what}: its message in place, the cell marked, nothing lost`, async () => {
      await fresh();
      await typeTask(2, ["А", "Б"], rows);
      await page.click("#calculate");
      assert.equal(await page.$eval("#task-error", (e) => e.textContent), message);
      const marked = await page.$$eval("#data input[aria-invalid=true]", (inputs) => inputs.map((i) => [i.dataset.row, i.dataset.column]));
      assert.deepEqual(marked, [[String(r), String(c)]]);
      assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-invalid")), "true");
      assert.deepEqual(await cellTexts(), rows);
      assert.equal(await page.$eval("#result", (s) => s.hidden), true);
    });
  }

  test("a zero pivot names its fault and why", async () => {
    await fresh();
    await typeTask(2, ["А", "Б"], [["1", "0,1", "100"], ["0,2", "0,5", "200"]]);
    await page.click("#calculate");
    const error = await page.$eval("#task-error", (e) => e.textContent);
    assert.match(error, /^Floating point division by zero/);
    assert.ok(error.split("\n").length >= 2, error);
  });

  test("a block pasted from a spreadsheet fills the table under the page's separator", async () => {
    await fresh();
    await page.click('#data input[data-row="0"][data-column="0"]');
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData("text/plain", "0.3\t0,1\t100\r\n0,2\t0.5\t200\r\n");
      document.activeElement.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    });
    assert.deepEqual((await cellTexts()).map((row) => row.slice(0, 3)), [["0,3", "0,1", "100"], ["0,2", "0,5", "200"], ["", "", ""]]);
  });
});

describe("the task saved and the page reopened", () => {
  test("the saved file opens again as the same task", async () => {
    await fresh();
    const original = example + "Ресурс\tТруд\t0,2\t0,35\n";
    await openFile("#task-file", "original.tsv", Buffer.from(original));
    await grossOutput();
    const saved = await savedTask();
    assert.equal(saved.toString("utf8"), original);
    await fresh();
    await openFile("#task-file", "again.tsv", saved);
    assert.deepEqual((await grossOutput()).map((row) => row[1]), exampleX);
  });

  test("a stored task that is not one is passed over", async () => {
    await fresh();
    for (const stored of ["{", JSON.stringify({ task: { names: ["А"], cells: [], lines: [] } })]) {
      await page.evaluate((text) => localStorage.setItem("leontief-balance.task", text), stored);
      await page.reload();
      await page.waitForSelector("html[data-ready=true]");
      assert.equal(await page.$eval("#restore", (notice) => notice.hidden), true);
    }
  });

  test("the last task is offered back from the browser's storage", async () => {
    await fresh();
    await typeTask(3, ["А", "Б", "В"], [["0,1", "0,2", "0,1", "10"], ["0", "0,3", "0,1", "20"], ["0,2", "0", "0,1", "30"]]);
    await page.reload();
    await page.waitForSelector("html[data-ready=true]");
    await page.waitForSelector("#restore:not([hidden])");
    await page.click("#restore-yes");
    assert.deepEqual((await cellTexts())[2], ["0,2", "0", "0,1", "30"]);
    assert.equal(await page.$eval('input[data-name="2"]', (i) => i.value), "В");
  });
});

describe("answers checked", () => {
  const cases = [
    ["every value right", "X\t212,12\t484,85\n", /Верно 2 из 2/, null],
    ["X from the transposed A", "# Иванова\nX\t272,73\t454,55\n", /Верно 0 из 2/, /\(E − Aᵀ\)⁻¹Y/],
  ];
  for (const [what, answers, summary, slip] of cases) {
    test(what, async () => {
      await fresh();
      await openFile("#task-file", "task.tsv", Buffer.from(example));
      await grossOutput();
      await page.type("#answers", answers);
      await page.click("#check-answers");
      await page.waitForSelector("#check-table");
      assert.match(await page.$eval("#check-result", (r) => r.textContent), summary);
      const slips = await page.$$eval("#slips li", (items) => items.map((i) => i.textContent));
      if (slip) assert.match(slips.join("\n"), slip);
      else assert.deepEqual(slips, []);
    });
  }

  test("a test's check names the slip but shows no right value, and the test is saved as one", async () => {
    await fresh();
    const original = example + "Подсказки\tнет\n";
    await openFile("#task-file", "test.tsv", Buffer.from(original));
    await grossOutput();
    assert.match(await page.$eval("#task-lines", (p) => p.textContent), /Подсказки нет/);
    await page.type("#answers", "X\t272,73\t454,55\ndet\t0,33\n");
    await page.click("#check-answers");
    await page.waitForSelector("#check-table");
    const shown = await page.$eval("#check-result", (r) => r.textContent);
    assert.match(shown, /Верно 1 из 3/);
    assert.doesNotMatch(shown, /должно быть|вместо|212,12|484,85/);
    const verdicts = await page.$$eval("#check-table tbody tr td:last-child", (cells) => cells.map((c) => c.textContent));
    assert.deepEqual(verdicts, ["✗ неверно", "✗ неверно", "✓ верно"]);
    const slips = await page.$$eval("#slips li", (items) => items.map((i) => i.textContent));
    assert.equal(slips.length, 1);
    assert.match(slips[0], /\(E − Aᵀ\)⁻¹Y.*: так получается 272,73$/);
    assert.equal((await savedTask()).toString("utf8"), original);
  });

  test("an answers file that cannot be read says where", async () => {
    await fresh();
    await openFile("#task-file", "task.tsv", Buffer.from(example));
    await grossOutput();
    await openFile("#answers-file", "answers.txt", Buffer.from("X\t1\t2\nQ\t3\n"));
    await page.waitForFunction(() => document.getElementById("check-error").textContent !== "");
    const error = await page.$eval("#check-error", (e) => e.textContent);
    assert.match(error, /Строка 2/);
    // the hint names every key the refusal lists: "ключи: X, S1 … S2, …"
    const hint = await page.$eval("#answers", (a) => a.closest("section").querySelector(".hint").textContent);
    for (const key of error.split("ключи: ")[1].split(", ")) {
      assert.ok(hint.includes(key.split(" ")[0].replace(/\d+$/, "")), key);
    }
  });
});

describe("keyboard and print", () => {
  test("F9 calculates, Enter goes down the column", async () => {
    await fresh();
    await page.select("#count", "2");
    await page.click('#data input[data-row="0"][data-column="0"]');
    for (const text of ["0,3", "0,2"]) {
      await page.keyboard.type(text);
      await page.keyboard.press("Enter");
    }
    await page.click('#data input[data-row="0"][data-column="1"]');
    await page.keyboard.type("0,1\n0,5");
    await page.click('#data input[data-row="0"][data-column="2"]');
    await page.keyboard.type("100\n200");
    await page.keyboard.press("F9");
    assert.deepEqual((await grossOutput()).map((row) => row[1]), exampleX);
  });

  test("printing shows the result and the solution, not the controls", async () => {
    await fresh();
    await openFile("#task-file", "task.tsv", Buffer.from(example));
    await grossOutput();
    await page.emulateMediaType("print");
    const shown = await page.evaluate(() =>
      ["task", "check", "result", "report", "download-html"].map((id) => document.getElementById(id).checkVisibility()));
    assert.deepEqual(shown, [false, false, true, true, false]);
  });
});

describe("the page as pictures", () => {
  const looks = [
    ["desktop", { width: 1280, height: 900 }],
    ["phone", { width: 390, height: 844, scale: 2 }],
    ["phone-dark", { width: 390, height: 844, scale: 2, dark: true }],
    ["desktop-2x", { width: 1280, height: 900, scale: 2 }],
  ];
  for (const [name, look] of looks) {
    test(name, async () => {
      await fresh(look);
      await openFile("#task-file", "task.tsv", Buffer.from(example));
      await grossOutput();
      await page.screenshot({ path: path.join(pictures, `${name}.png`), fullPage: false });
      await page.evaluate(() => document.getElementById("report").scrollIntoView());
      await page.screenshot({ path: path.join(pictures, `${name}-report.png`) });
      // The page narrows to the screen; only the tables scroll.
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
    });
  }
});
