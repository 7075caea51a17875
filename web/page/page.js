"use strict";
// The page: the data table typed, pasted or opened from a task file, solved by
// the core (WebAssembly) with its whole worked solution, the report downloaded,
// and a learner's answers checked. Every text from outside (files, the
// clipboard, the user's typing) reaches the page as plain text only.
(function () {
  const STORE_KEY = "leontief-balance.task";
  const MIN_SECTORS = 2;
  const MAX_SECTORS = 5;
  const HINTS = 4; // the kind of a task's line "Подсказки", which has no values
  const $ = (id) => document.getElementById(id);

  // The decimal separator of the browser's language: "," for Russian.
  const separator = (() => {
    const part = new Intl.NumberFormat(navigator.language || "ru")
      .formatToParts(1.5)
      .find((p) => p.type === "decimal");
    return part && part.value === "." ? "." : ",";
  })();
  const separatorCode = separator.codePointAt(0);

  let core = null; // the module, once loaded
  let task = emptyTask(3);
  let solved = null; // the last result: {x, blocks, html, json, text}

  function emptyTask(n) {
    return {
      names: Array.from({ length: n }, (_, i) => "Отрасль " + (i + 1)),
      cells: Array.from({ length: n }, () => Array(n + 1).fill("")),
      lines: [],
    };
  }

  // The same task for another count: what fits stays.
  function resized(old, n) {
    const next = emptyTask(n);
    for (let i = 0; i < Math.min(n, old.names.length); ++i) {
      next.names[i] = old.names[i];
      const m = old.names.length;
      for (let j = 0; j < Math.min(n, m); ++j) next.cells[i][j] = old.cells[i][j];
      next.cells[i][n] = old.cells[i][m];
    }
    next.lines = old.lines.filter((line) => line.kind === HINTS || line.values.length === n);
    return next;
  }

  // --- the table on the page --------------------------------------------------

  function cellLabel(i, j, n) {
    const name = task.names[i] || "Отрасль " + (i + 1);
    return j < n
      ? "a" + (i + 1) + "," + (j + 1) + ": затраты отрасли «" + name + "» на единицу продукции отрасли «" +
          (task.names[j] || "Отрасль " + (j + 1)) + "»"
      : "y" + (i + 1) + ": конечный продукт отрасли «" + name + "»";
  }

  function build() {
    const n = task.names.length;
    $("count").value = String(n);
    const names = $("names");
    names.querySelectorAll("label").forEach((label) => label.remove());
    task.names.forEach((name, i) => {
      const label = document.createElement("label");
      label.textContent = "Отрасль " + (i + 1);
      const input = document.createElement("input");
      input.type = "text";
      input.value = name;
      input.dataset.name = String(i);
      input.autocomplete = "off";
      label.append(input);
      names.append(label);
    });
    const table = $("data");
    table.querySelectorAll("thead, tbody").forEach((part) => part.remove());
    const head = table.createTHead().insertRow();
    const corner = document.createElement("th");
    corner.scope = "col";
    corner.textContent = "Отрасль";
    head.append(corner);
    for (let j = 0; j <= n; ++j) {
      const th = document.createElement("th");
      th.scope = "col";
      th.dataset.column = String(j);
      th.textContent = j < n ? task.names[j] : "Конечный продукт";
      head.append(th);
    }
    const body = table.createTBody();
    for (let i = 0; i < n; ++i) {
      const row = body.insertRow();
      const th = document.createElement("th");
      th.scope = "row";
      th.dataset.row = String(i);
      th.textContent = task.names[i];
      row.append(th);
      for (let j = 0; j <= n; ++j) {
        const input = document.createElement("input");
        input.type = "text";
        input.inputMode = "decimal";
        input.autocomplete = "off";
        input.spellcheck = false;
        input.value = task.cells[i][j];
        input.dataset.row = String(i);
        input.dataset.column = String(j);
        input.setAttribute("aria-label", cellLabel(i, j, n));
        row.insertCell().append(input);
      }
    }
    showTaskLines();
  }

  function cellInput(i, j) {
    return $("data").querySelector('input[data-row="' + i + '"][data-column="' + j + '"]');
  }

  // The further questions of an opened task, kept and saved with it.
  function showTaskLines() {
    const kinds = ["Сценарий", "Цены", "Ресурс", "Коэффициент", "Подсказки"];
    const shown = $("task-lines");
    shown.hidden = task.lines.length === 0;
    shown.textContent = task.lines.length
      ? "В задаче также: " +
        task.lines
          .map(
            (line) =>
              kinds[line.kind] + " " + line.label + (line.values.length ? ": " + line.values.join("; ") : ""),
          )
          .join(" · ")
      : "";
  }

  function renameSector(i, name) {
    task.names[i] = name;
    const n = task.names.length;
    const column = $("data").querySelector('th[data-column="' + i + '"]');
    const row = $("data").querySelector('th[data-row="' + i + '"]');
    if (column) column.textContent = name;
    if (row) row.textContent = name;
    for (let r = 0; r < n; ++r) {
      for (let c = 0; c <= n; ++c) {
        if (r === i || c === i) cellInput(r, c).setAttribute("aria-label", cellLabel(r, c, n));
      }
    }
  }

  // A number written with "." or "," goes in under the page's separator; any
  // other text as it stands.
  function underSeparator(text) {
    const trimmed = text.trim();
    return /^[-+]?\d*[.,]\d+$/.test(trimmed) ? trimmed.replace(/[.,]/, separator) : text;
  }

  // Both separators are taken in the table: the cells written with the other
  // one are laid in under the page's before the table is solved.
  function takeEitherSeparator() {
    const n = task.names.length;
    for (let i = 0; i < n; ++i) {
      for (let j = 0; j <= n; ++j) {
        const text = underSeparator(task.cells[i][j]);
        if (text !== task.cells[i][j]) {
          task.cells[i][j] = text;
          cellInput(i, j).value = text;
        }
      }
    }
  }

  // A block copied from a spreadsheet: tab-separated lines, laid in from the cell.
  function paste(event) {
    const input = event.target;
    if (!input.dataset || input.dataset.column === undefined) return;
    const text = (event.clipboardData || window.clipboardData).getData("text/plain");
    if (!/[\t\n]/.test(text.replace(/\r?\n$/, ""))) {
      if (text !== underSeparator(text)) {
        event.preventDefault();
        input.value = underSeparator(text);
        changeCell(input);
      }
      return;
    }
    event.preventDefault();
    const n = task.names.length;
    const rows = text.replace(/\r\n?/g, "\n").replace(/\n$/, "").split("\n");
    const r0 = Number(input.dataset.row);
    const c0 = Number(input.dataset.column);
    rows.forEach((line, dr) => {
      line.split("\t").forEach((field, dc) => {
        const r = r0 + dr;
        const c = c0 + dc;
        if (r < n && c <= n) {
          task.cells[r][c] = underSeparator(field);
          cellInput(r, c).value = task.cells[r][c];
        }
      });
    });
    clearErrors();
    remember();
  }

  function changeCell(input) {
    task.cells[Number(input.dataset.row)][Number(input.dataset.column)] = input.value;
    input.removeAttribute("aria-invalid");
    input.removeAttribute("aria-describedby");
    remember();
  }

  function clearErrors() {
    $("task-error").textContent = "";
    $("data")
      .querySelectorAll("input[aria-invalid]")
      .forEach((input) => {
        input.removeAttribute("aria-invalid");
        input.removeAttribute("aria-describedby");
      });
  }

  function showTaskError(message) {
    $("task-error").textContent = message;
  }

  // --- local storage ------------------------------------------------------------

  function remember() {
    try {
      localStorage.setItem(STORE_KEY, JSON.stringify({ task, digits: $("digits").value }));
    } catch (error) {
      // A browser that keeps nothing (private mode, storage full): the page works on.
    }
  }

  function stored() {
    try {
      const saved = JSON.parse(localStorage.getItem(STORE_KEY) || "null");
      const t = saved && saved.task;
      const n = t && Array.isArray(t.names) ? t.names.length : 0;
      const valid =
        n >= MIN_SECTORS &&
        n <= MAX_SECTORS &&
        t.names.every((name) => typeof name === "string") &&
        Array.isArray(t.cells) &&
        t.cells.length === n &&
        t.cells.every((row) => Array.isArray(row) && row.length === n + 1 && row.every((c) => typeof c === "string")) &&
        Array.isArray(t.lines);
      return valid ? saved : null;
    } catch (error) {
      return null;
    }
  }

  function offerRestore() {
    const saved = stored();
    if (!saved || saved.task.cells.every((row) => row.every((c) => c === ""))) return;
    $("restore").hidden = false;
    $("restore-yes").onclick = () => {
      task = saved.task;
      $("digits").value = saved.digits || "3";
      $("restore").hidden = true;
      build();
      $("count").focus();
    };
    $("restore-no").onclick = () => {
      $("restore").hidden = true;
      $("count").focus();
    };
  }

  // --- files --------------------------------------------------------------------

  function download(name, type, text) {
    const url = URL.createObjectURL(new Blob([text], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  async function bytesOf(file) {
    return new Uint8Array(await file.arrayBuffer());
  }

  async function openTask(file) {
    clearErrors();
    // A file above the limit is refused by its size, without reading it whole.
    const bytes = new Uint8Array(await file.slice(0, core.maxTaskFileBytes + 1).arrayBuffer());
    const read = core.readTask(bytes, file.size, separatorCode);
    if (read.error) {
      showTaskError(file.name + ": " + read.error);
      return;
    }
    task = read;
    build();
    remember();
    calculate();
  }

  function saveTask() {
    clearErrors();
    const written = core.writeTask(task);
    if (written.error) {
      showTaskError(written.error);
      return;
    }
    download("задача.tsv", "text/tab-separated-values;charset=utf-8", written.text);
  }

  // --- Calculate ----------------------------------------------------------------

  // The first cell the solver would refuse, in its own order (row by row, y last).
  function firstBadCell() {
    const n = task.names.length;
    for (let i = 0; i < n; ++i) {
      for (let j = 0; j <= n; ++j) {
        if (!core.isNumber(task.cells[i][j], separatorCode)) return [i, j];
      }
    }
    return null;
  }

  function calculate() {
    clearErrors();
    takeEitherSeparator();
    remember();
    const result = core.solve(task, separatorCode, Number($("digits").value) || 0);
    if (result.error) {
      showTaskError(result.why ? result.error + "\n" + result.why : result.error);
      const bad = result.fault ? null : firstBadCell();
      if (bad) {
        const input = cellInput(bad[0], bad[1]);
        input.setAttribute("aria-invalid", "true");
        input.setAttribute("aria-describedby", "task-error");
        input.focus();
      }
      return;
    }
    solved = result;
    const body = $("gross-output").tBodies[0];
    body.replaceChildren();
    result.x.forEach((x, i) => {
      const row = body.insertRow();
      const th = document.createElement("th");
      th.scope = "row";
      th.textContent = task.names[i];
      row.append(th);
      row.insertCell().textContent = x;
    });
    // The report's HTML comes from the core, which writes every text of it escaped.
    $("report").innerHTML = result.blocks.join("");
    $("result").hidden = false;
    $("result-title").focus();
  }

  // --- the check of answers -----------------------------------------------------

  function checkAnswers() {
    $("check-error").textContent = "";
    const result = $("check-result");
    result.replaceChildren();
    const checked = core.check(task, $("answers").value, separatorCode);
    if (checked.error) {
      $("check-error").textContent = checked.error;
      return;
    }
    const summary = document.createElement("p");
    summary.textContent = "Верно " + checked.right + " из " + checked.values.length;
    const table = document.createElement("table");
    table.id = "check-table";
    const caption = table.createCaption();
    caption.className = "visually-hidden";
    caption.textContent = "Проверка ответов";
    const head = table.createTHead().insertRow();
    ["Величина", "Ответ", "Итог"].forEach((title) => {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = title;
      head.append(th);
    });
    const body = table.createTBody();
    checked.values.forEach((value) => {
      const row = body.insertRow();
      row.className = value.right ? "right" : "wrong";
      const th = document.createElement("th");
      th.scope = "row";
      th.textContent = value.name;
      row.append(th);
      row.insertCell().textContent = value.given;
      row.insertCell().textContent = (value.right ? "✓ " : "✗ ") + value.verdict;
    });
    result.append(summary, table);
    if (checked.slips.length) {
      const slips = document.createElement("ul");
      slips.id = "slips";
      checked.slips.forEach((sentence) => {
        const item = document.createElement("li");
        item.textContent = sentence;
        slips.append(item);
      });
      result.append(slips);
    }
  }

  // --- wiring -------------------------------------------------------------------

  function wire() {
    $("separator-shown").textContent = separator;
    $("count").addEventListener("change", () => {
      task = resized(task, Number($("count").value));
      build();
      remember();
    });
    $("names").addEventListener("input", (event) => {
      if (event.target.dataset.name === undefined) return;
      renameSector(Number(event.target.dataset.name), event.target.value);
      remember();
    });
    const data = $("data");
    data.addEventListener("input", (event) => {
      if (event.target.dataset.column !== undefined) changeCell(event.target);
    });
    data.addEventListener("paste", paste);
    data.addEventListener("keydown", (event) => {
      // Enter goes down the column, as in a spreadsheet.
      if (event.key !== "Enter" || event.ctrlKey || event.target.dataset.row === undefined) return;
      const below = cellInput(Number(event.target.dataset.row) + (event.shiftKey ? -1 : 1), event.target.dataset.column);
      if (below) {
        event.preventDefault();
        below.focus();
        below.select();
      }
    });
    document.addEventListener("keydown", (event) => {
      if (core && (event.key === "F9" || (event.key === "Enter" && event.ctrlKey))) {
        event.preventDefault();
        calculate();
      }
    });
    $("digits").addEventListener("change", () => {
      const digits = Math.min(15, Math.max(0, Math.round(Number($("digits").value) || 0)));
      $("digits").value = String(digits);
      remember();
      if (solved) calculate();
    });
    $("open-task").addEventListener("click", () => $("task-file").click());
    $("task-file").addEventListener("change", async (event) => {
      const file = event.target.files[0];
      event.target.value = "";
      if (file) await openTask(file);
    });
    $("save-task").addEventListener("click", saveTask);
    $("calculate").addEventListener("click", calculate);
    $("download-html").addEventListener("click", () => download("решение.html", "text/html;charset=utf-8", solved.html));
    $("download-json").addEventListener("click", () => download("решение.json", "application/json", solved.json));
    $("download-text").addEventListener("click", () => download("решение.txt", "text/plain;charset=utf-8", solved.text));
    $("print").addEventListener("click", () => window.print());
    $("open-answers").addEventListener("click", () => $("answers-file").click());
    $("answers-file").addEventListener("change", async (event) => {
      const file = event.target.files[0];
      event.target.value = "";
      if (!file) return;
      $("answers").value = new TextDecoder("utf-8").decode(await bytesOf(file));
      checkAnswers();
    });
    $("check-answers").addEventListener("click", checkAnswers);
  }

  const buttons = ["open-task", "save-task", "calculate", "check-answers", "open-answers"];
  buttons.forEach((id) => ($(id).disabled = true));
  wire();
  build();
  offerRestore();
  LeontiefBalanceCore().then(
    (module) => {
      core = module;
      buttons.forEach((id) => ($(id).disabled = false));
      document.documentElement.dataset.ready = "true";
    },
    (error) => showTaskError("Не удалось запустить расчёт в этом браузере: " + error)
  );
})();
