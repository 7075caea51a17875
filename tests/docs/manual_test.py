#!/usr/bin/env python3
"""The user's manual against the real batch command and its own pictures: every file
example loads as the kind of file it shows, the check printed in the manual is what
the command prints for the manual's answers, every picture named is there and small
and every picture there is named, and the HTML made for the packages holds them all
and the examples with their tabs.
    manual_test.py LEONTIEF-REPORT MANUAL.md MANUAL.html"""
import html
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

REPORT, MANUAL, HTML = sys.argv[1:4]
TEXT = pathlib.Path(MANUAL).read_text(encoding="utf-8")
PICTURES = pathlib.Path(MANUAL).parent / "pictures"
# The examples are written with the Russian separator, as a learner types them.
LOCALE = dict(os.environ, LC_ALL="ru_RU.UTF-8")
LOCALE.pop("LANGUAGE", None)


def examples(kind):
    """The texts of the manual's code blocks marked as this kind of file."""
    return re.findall(r"^```" + kind + r"\n(.*?)^```$", TEXT, re.S | re.M)


def run(*arguments, folder):
    """The batch command's exit status and output, its files given by text."""
    files = []
    for number, argument in enumerate(arguments):
        if isinstance(argument, bytes):
            path = pathlib.Path(folder) / f"file-{number}.txt"
            path.write_bytes(argument)
            argument = str(path)
        files.append(argument)
    done = subprocess.run([REPORT, *files], capture_output=True, env=LOCALE, timeout=60)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


class Examples(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def test_every_file_example_loads(self):
        task = examples("task")
        self.assertTrue(task, "no task example")
        commands = {
            "task": lambda text: [text],
            "scheme": lambda text: ["--restore", text],
            "trade": lambda text: ["--trade", text, "--total", "7000"],
            # Answers are checked against the manual's task: right or wrong, but read.
            "answers": lambda text: [task[0].encode(), "--check", text],
        }
        for kind, arguments in commands.items():
            found = examples(kind)
            self.assertTrue(found, f"no {kind} example")
            for text in found:
                with self.subTest(kind=kind, example=text.splitlines()[0]):
                    status, _, error = run(*arguments(text.encode()), folder=self.folder)
                    self.assertIn(status, (0, 1) if kind == "answers" else (0,), error)
                    self.assertEqual(error, "")

    def test_the_check_shown_is_the_commands(self):
        answers = examples("answers")[0]
        status, output, _ = run(examples("task")[0].encode(), "--check", answers.encode(),
                                folder=self.folder)
        self.assertEqual(status, 1)
        blocks = re.findall(r"^```\n(.*?)^```$", TEXT, re.S | re.M)
        self.assertIn(output, blocks)


class Pictures(unittest.TestCase):
    def test_every_picture_is_there_small_and_named(self):
        named = re.findall(r"!\[[^\]]+\]\(pictures/([^)]+)\)", TEXT)
        self.assertTrue(named)
        self.assertEqual(len(named), len(set(named)), "a picture named twice")
        self.assertLessEqual(len(named), 15)
        for name in named:
            with self.subTest(picture=name):
                picture = PICTURES / name
                self.assertTrue(picture.is_file(), "missing")
                self.assertEqual(picture.read_bytes()[:8], b"\x89PNG\r\n\x1a\n")
                self.assertLess(picture.stat().st_size, 60 * 1024)
        self.assertEqual(sorted(p.name for p in PICTURES.glob("*.png")), sorted(named),
                         "a picture in docs/pictures that the manual does not show")

    def test_the_html_holds_every_picture(self):
        page = pathlib.Path(HTML).read_text(encoding="utf-8")
        self.assertIn("<title>Балансовая модель Леонтьева — руководство пользователя</title>",
                      page)
        self.assertNotIn('src="pictures/', page)
        named = re.findall(r"!\[[^\]]+\]\(pictures/", TEXT)
        self.assertEqual(page.count('src="data:image/png;base64,'), len(named))
        # The file examples as they stand, tabs and all, so that one copied still loads.
        for kind in ("task", "scheme", "trade", "answers"):
            for text in examples(kind):
                with self.subTest(kind=kind, example=text.splitlines()[0]):
                    self.assertIn(html.escape(text, quote=False), page)
        # Tables and the file examples come out as HTML, not as their markdown.
        self.assertIn("<table>", page)
        self.assertNotIn("```", page)
        self.assertNotIn("|---|", page)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
