#!/usr/bin/env python3
"""Tests of scripts/gen-library-deps.py over a small tree: the check must
fail on a stale list, on links CMake holds that the parse missed, on a
document without its markers, and on a link to or a header of a library
built later, regenerated list or not; extra target_link_libraries and Qt
libraries must show in the rows."""

import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
GEN = os.path.normpath(os.path.join(HERE, "..", "gen-library-deps.py"))

TREE = {
    "lib/CMakeLists.txt": """\
        foreach(module
            # Base: values.
            base
            # Upper: the rest.
            upper
            )
          add_subdirectory(${module})
        endforeach()
        """,
    "lib/base/CMakeLists.txt": """\
        rv8_add_library(base DEPS Threads::Threads)
        add_subdirectory(tests)
        """,
    "lib/base/base.h": "#include <vector>\n",
    "lib/base/base.cpp": '#include "base/base.h"\n',
    # A test may use any library.
    "lib/base/tests/test_base.cpp": '#include "base/base.h"\n#include "upper/upper.h"\n',
    "lib/upper/CMakeLists.txt": """\
        rv8_add_qt_library(upper SUBDIRS inner
          DEPS base)  # a comment (with parentheses)
        target_link_libraries(upper PUBLIC ZLIB::ZLIB)
        add_subdirectory(helper)
        """,
    "lib/upper/upper.h": '#include "base/base.h"\n#include <QString>\n',
    "lib/upper/inner/inner.cpp": '#include "upper/upper.h"\n#include "ui_generated.h"\n',
    "lib/upper/helper/CMakeLists.txt": """\
        add_library(helper STATIC helper.cpp)
        target_link_libraries(helper PUBLIC base upper ZLIB::ZLIB)
        """,
    "lib/upper/helper/helper.h": '#include "upper/upper.h"\n',
    "lib/upper/helper/helper.cpp": '#include "helper.h"\n#include "../inner/inner.h"\n',
    "lib/upper/inner/inner.h": "",
    "docs/architecture.md": """\
        # Architecture

        <!-- library-deps: begin (scripts/gen-library-deps.py writes these rows) -->
        <!-- library-deps: end -->

        The end.
        """,
}


class LibraryList(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp()
        for path, text in TREE.items():
            self.write(path, textwrap.dedent(text))

    def tearDown(self):
        shutil.rmtree(self.top)

    def write(self, path, text):
        full = os.path.join(self.top, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def read(self, path):
        with open(os.path.join(self.top, path), encoding="utf-8") as f:
            return f.read()

    def run_gen(self, *args):
        return subprocess.run([sys.executable, GEN, "--top", self.top] + list(args),
                              capture_output=True, text=True)

    def cmake_graph(self, lines):
        self.write("build/library-links.txt", "".join(l + "\n" for l in lines))
        return os.path.join(self.top, "build", "library-links.txt")

    def test_rows_in_build_order_with_every_link(self):
        self.assertEqual(self.run_gen().returncode, 0)
        doc = self.read("docs/architecture.md")
        rows = [l for l in doc.splitlines() if l.startswith("| `")]
        self.assertEqual(rows, [
            "| `base` | `lib/base` | - | `Threads::Threads` |",
            "| `upper` | `lib/upper` | `base` | `Qt5::Core`, `Qt5::Gui`, `Qt5::Widgets`, `ZLIB::ZLIB` |",
            "| `helper` | `lib/upper/helper` | `base`, `upper` | `ZLIB::ZLIB` |",
        ])
        self.assertIn("| **Base: values** |", doc)
        self.assertTrue(doc.endswith("<!-- library-deps: end -->\n\nThe end.\n"))
        self.assertEqual(self.run_gen("--check").returncode, 0)

    def test_check_fails_on_each_kind_of_drift(self):
        cases = [
            ("a DEPS line changed", "lib/base/CMakeLists.txt", "rv8_add_library(base DEPS Threads::Threads helper)\n"),
            ("a link taken out", "lib/upper/helper/CMakeLists.txt",
             "add_library(helper STATIC helper.cpp)\ntarget_link_libraries(helper PUBLIC base)\n"),
            ("a library added", "lib/upper/helper/CMakeLists.txt",
             "add_library(helper STATIC helper.cpp)\nadd_library(more INTERFACE)\n"
             "target_link_libraries(helper PUBLIC base upper ZLIB::ZLIB)\n"),
        ]
        self.assertEqual(self.run_gen().returncode, 0)
        fresh = {p: self.read(p) for p, _ in TREE.items()}
        for what, path, text in cases:
            with self.subTest(what):
                self.write(path, text)
                r = self.run_gen("--check")
                self.assertEqual(r.returncode, 1)
                self.assertIn("the library list differs", r.stderr)
                self.write(path, fresh[path])
                self.assertEqual(self.run_gen("--check").returncode, 0)

    def test_check_compares_the_parse_with_cmake(self):
        self.assertEqual(self.run_gen().returncode, 0)
        held = ["base: Threads::Threads", "upper: base Qt5::Core rv8_qt_lib_pch", "helper: base upper ZLIB::ZLIB"]
        self.assertEqual(self.run_gen("--check", "--cmake-graph", self.cmake_graph(held)).returncode, 0)
        cases = [
            ("a link the parse missed", ["base: Threads::Threads", "upper: base", "helper: base upper helper"],
             "helper: parsed ['base', 'upper'], CMake ['base', 'helper', 'upper']"),
            ("a link CMake lacks", ["base:", "upper: base", "helper: base"], "helper: parsed ['base', 'upper']"),
            ("a library the parse missed", held + ["ghost: base"], "ghost: a library CMake holds"),
            ("a library CMake lacks", held[:2], "helper: parsed from lib/"),
        ]
        for what, lines, message in cases:
            with self.subTest(what):
                r = self.run_gen("--check", "--cmake-graph", self.cmake_graph(lines))
                self.assertEqual(r.returncode, 1)
                self.assertIn(message, r.stderr)

    def test_a_link_or_header_against_the_build_order_fails_even_when_listed(self):
        self.assertEqual(self.run_gen().returncode, 0)
        fresh = {p: self.read(p) for p in TREE}
        cases = [
            ("DEPS to a later library", "lib/base/CMakeLists.txt",
             "rv8_add_library(base DEPS Threads::Threads upper)\n",
             "base (lib/base) links upper (lib/upper), which is built after it"),
            ("a link to the library of a later sub-folder", "lib/upper/CMakeLists.txt",
             fresh["lib/upper/CMakeLists.txt"] + "target_link_libraries(upper PRIVATE helper)\n",
             "upper (lib/upper) links helper (lib/upper/helper), which is built after it"),
            ("a later library's header, from lib/", "lib/base/base.cpp",
             '#include "base/base.h"\n#include "upper/upper.h"\n',
             'base (lib/base/base.cpp) includes "upper/upper.h" of upper, which is built after it'),
            ("a later library's header, by a relative path", "lib/upper/inner/inner.cpp",
             '#include "../helper/helper.h"\n',
             'upper (lib/upper/inner/inner.cpp) includes "../helper/helper.h" of helper, which is built after it'),
        ]
        for what, path, text, message in cases:
            with self.subTest(what):
                self.write(path, text)
                # Writing the list reports it too, and the written list does
                # not make it pass.
                r = self.run_gen()
                self.assertEqual(r.returncode, 1)
                self.assertIn(message, r.stderr)
                r = self.run_gen("--check")
                self.assertEqual(r.returncode, 1)
                self.assertIn("library order: " + message, r.stderr)
                self.assertNotIn("the library list differs", r.stderr)
                self.write(path, fresh[path])
                self.assertEqual(self.run_gen().returncode, 0)
                self.assertEqual(self.run_gen("--check").returncode, 0)

    def test_document_without_markers_is_an_error(self):
        self.write("docs/architecture.md", "# Architecture\n")
        r = self.run_gen("--check")
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("markers are missing", r.stderr)
        self.assertEqual(self.read("docs/architecture.md"), "# Architecture\n")


if __name__ == "__main__":
    unittest.main()
