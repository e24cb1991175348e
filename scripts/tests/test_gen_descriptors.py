#!/usr/bin/env python3
"""Tests of scripts/gen-descriptors.py: the table reader, the up-to-date check
and the descriptor checker, which must refuse each kind of broken file."""

import importlib.util
import os
import re
import shutil
import sys
import tempfile
import textwrap
import unittest

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, "..", ".."))
SRC = os.path.join(TOP, "resources", "Descriptor", "src")

spec = importlib.util.spec_from_file_location(
    "gen_descriptors", os.path.join(TOP, "scripts", "gen-descriptors.py"))
gen = importlib.util.module_from_spec(spec)
spec.loader.exec_module(gen)


class GeneratedFiles(unittest.TestCase):
    """A fresh generation of the real tables, shared by the tests below."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.good = os.path.join(cls.tmp, "good")
        gen.write_outputs(SRC, cls.good)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def broken_copy(self, field, old, new, count=1):
        """A copy of the generated files with one edit in one file."""
        work = tempfile.mkdtemp(dir=self.tmp)
        for name in os.listdir(self.good):
            shutil.copy(os.path.join(self.good, name), work)
        path = os.path.join(work, "mms_%s.xml" % field)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        self.assertIn(old, text, "fixture text not found in %s" % field)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new, count))
        return work


class CheckerTest(GeneratedFiles):
    def test_generated_files_pass(self):
        self.assertEqual(gen.check_dir(self.good, False), [])

    def test_each_fault_is_reported(self):
        cases = [
            # (field, text, replacement, expected error)
            ("FX", 'collections="4"', 'collections="5"', "collections=5 but 4"),
            ("FX", 'parameters="5"', 'parameters="4"', "parameters=4 but 5"),
            ("FX", 'name="FX" collections', 'name="Fx" collections', "function name"),
            ("FX", 'version="01.00.00"', 'version="1.0.0"', "version"),
            ("FX", "<default>0</default></parameter>\n        </collection>",
             "</parameter>\n        </collection>", "no default"),
            ("FX", "<maximum>32</maximum><default>RevHDHall</default>",
             "<maximum>8</maximum><default>RevHDHall</default>", "longer than the maximum"),
            ("FX", "<unit>%</unit>", "<unit>pcnt</unit>", "unit 'pcnt'"),
            ("FX", 'name="Bypass"', 'name="By pass"', "bad name"),
            ("FX", 'name="Bypass"', 'name="MixBalance"', "used twice"),
            ("FX", 'name="FX" arraysize="2"', 'name="FX" arraysize="0"', "array size"),
            ("FX", "<minimum>0</minimum><maximum>100</maximum><default>100</default>",
             "<minimum>0</minimum><maximum>100</maximum><default>101</default>",
             "default 101 outside"),
            ("FX", "<minimum>0</minimum><maximum>1</maximum>",
             "<minimum>-1</minimum><maximum>1</maximum>", "not accepted for uint8_t"),
            ("FX", 'type="uint8_t"', 'type="uint9_t"', "unknown type"),
            ("FX", 'type="uint8_t"', 'type="float"', "cannot carry the default"),
            ("FX", "<default>100</default><unit>", "<default>100</default><comment/><unit>",
             "not allowed"),
            ("Security", 'stringsize="64"', 'stringsize="8"', "texts need"),
            # a whole-root export above the block limit of a project load
            ("SceneList", "<maximum>64</maximum>", "<maximum>600</maximum>", "block limit"),
        ]
        for field, old, new, expected in cases:
            with self.subTest(expected=expected):
                errors = gen.check_dir(self.broken_copy(field, old, new), False)
                self.assertTrue(any(expected in e for e in errors),
                                "expected %r in %r" % (expected, errors))

    def test_fifth_nested_collection_is_reported(self):
        # Mixing reaches the deepest level allowed: InputChannel/PEQ/Bank/BandL/HPFOn.
        deep = ('<collection name="BandL">', '<collection name="BandL"><collection name="X">'
                '<parameter name="Y" type="uint8_t"><default>0</default></parameter>'
                '</collection>')
        errors = gen.check_dir(self.broken_copy("Mixing", *deep), False)
        self.assertTrue(any("nested collections" in e for e in errors), errors)

    def test_compare_reports_a_stale_file(self):
        stale = self.broken_copy("FX", "RevHDHall", "RevHDHalle")
        problems = gen.compare_dirs(SRC, stale)
        self.assertEqual(len(problems), 1)
        self.assertIn("mms_FX.xml", problems[0])
        self.assertEqual(gen.compare_dirs(SRC, self.good), [])


class TableTest(unittest.TestCase):
    """The table syntax: templates, carrier letters and per-letter overrides."""

    def build(self, text):
        with tempfile.TemporaryDirectory() as src:
            with open(os.path.join(src, "T.txt"), "w") as f:
                f.write(textwrap.dedent(text))
            table = gen.Table(src)
            table.read("T.txt")
            top = table.build()
            return gen.render_xml(table, top), gen.path_rows(top)

    def test_template_letters(self):
        xml, rows = self.build("""
            field T
            version 01.02.03
            type flag u8 min=0 max=1 def=0
            template Ch
              On      flag def@B=1
              Gate/                  @A
                On    flag
            end
            A[3]/ < Ch A
            B/    < Ch B
            """)
        self.assertEqual(rows, [
            "T,A,3,collection\n", "T,A/On,3/1,uint8_t\n", "T,A/Gate,3/1,collection\n",
            "T,A/Gate/On,3/1/1,uint8_t\n", "T,B,1,collection\n", "T,B/On,1/1,uint8_t\n"])
        self.assertIn('collections="4" parameters="3"', xml)
        self.assertRegex(xml, r'name="B">\s*<parameter name="On" type="uint8_t">'
                              r'<minimum>0</minimum><maximum>1</maximum><default>1</default>')

    def test_bad_tables_are_refused(self):
        for text in ["field T\nversion 01.00.00\nX u7\n",
                     "field T\nversion 01.00.00\nX u8 size=1\n",
                     "field T\nversion 01.00.00\nX u8 def=\"abc\n",
                     "field T\nversion 01.00.00\nX[2]/ < Missing\n"]:
            with self.subTest(text=text):
                with self.assertRaises(gen.TableError):
                    self.build(text)


if __name__ == "__main__":
    unittest.main()
