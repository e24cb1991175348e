#!/usr/bin/env python3
"""Builds the parameter descriptor files of the console from their tables.

The tables in resources/Descriptor/src/<Field>.txt describe each field's tree
in a compact indented form (the syntax is explained at the top of
resources/Descriptor/src/common.txt). This script turns them into the XML
files "mms_<Field>.xml" that the parameter store reads at start-up, and into
"paths.csv", one row per node with its array sizes and type, for the tests of
the store.

  gen-descriptors.py                    write the files into resources/Descriptor
  gen-descriptors.py --out DIR          write them into DIR
  gen-descriptors.py --compare DIR      generate into a temporary folder and
                                        check that DIR holds identical files
  gen-descriptors.py --check DIR        validate the XML files in DIR against
                                        the descriptor grammar and the limits
                                        of the store

The output depends only on the tables: files are written in a fixed order,
with LF line ends and without time stamps.
"""

import argparse
import os
import re
import sys
import tempfile
import xml.parsers.expat

FIELDS = [
    "Mixing", "Processing", "FX", "Setup", "StaticSetup", "Security",
    "Volatile", "Status", "Calibration", "Property", "SceneList",
    "SceneStatus", "SceneInfo", "PresetInfo", "ProjectInfo", "ConsoleSetup",
    "Diagnostics", "ConsoleStatus", "Fading",
]

# storage type -> (descriptor type name, value class, element width)
BASE_TYPES = {
    "u8": ("uint8_t", "u", 1), "u16": ("uint16_t", "u", 2),
    "u32": ("uint32_t", "u", 4), "s8": ("int8_t", "s", 1),
    "s16": ("int16_t", "s", 2), "s32": ("int32_t", "s", 4),
    "str": ("string", "t", None),
}
XML_TYPES = {
    "uint8_t": ("u", 1), "uint16_t": ("u", 2), "uint32_t": ("u", 4),
    "int8_t": ("s", 1), "int16_t": ("s", 2), "int32_t": ("s", 4),
    "string": ("t", None), "float": ("f", 4), "double": ("f", 4),
    "bit": ("b", 0),
}
RANGES = {
    "uint8_t": (0, 255), "uint16_t": (0, 65535), "uint32_t": (0, 0xFFFFFFFF),
    "int8_t": (-128, 127), "int16_t": (-32768, 32767),
    "int32_t": (-0x80000000, 0x7FFFFFFF), "bit": (0, 1),
}
KEYS = ["min", "max", "def", "step", "nom", "unit", "scale", "kind"]
XML_ELEMENTS = {"min": "minimum", "max": "maximum", "def": "default",
                "step": "step", "nom": "nominal", "unit": "unit",
                "scale": "scaling", "kind": "kind"}
ATTRIBUTE_ELEMENTS = ["minimum", "maximum", "default", "step", "nominal",
                      "unit", "scaling", "kind"]

NAME_MAX = 23          # node names: 1 to 23 characters
ARRAY_MAX = 65535      # array sizes: 1 to 65535
DEPTH_MAX = 4          # collections below the top collection
UNIT_MAX = 2           # longest unit the attribute reader gives back (its size counts the terminator)
TEXT_MAX = 255         # longest default or nominal text the parser keeps
BLOCK_MAX = 99999      # largest field block a project load accepts
EXPORT_HEADER = 88     # bytes of the export header
COLLECTION_TAG = 48    # bytes of one "COL" tag
PARAMETER_TAG = 32     # bytes of one "PR" tag

VERSION_RE = re.compile(r"^[ \t]*\d\d\.\d\d\.\d\d( [A-Za-z])?$")


class TableError(Exception):
    pass


# ---------------------------------------------------------------- tables

class Node:
    def __init__(self, kind, name, size, attrs=None, xml_type=None):
        self.kind = kind            # "c" collection or "p" parameter
        self.name = name
        self.size = size
        self.attrs = attrs or {}    # key -> int or str
        self.xml_type = xml_type
        self.children = []


def split_tokens(text, where):
    """Splits a line into words; double-quoted texts stay whole."""
    tokens, cur, quoted, i = [], "", False, 0
    while i < len(text):
        ch = text[i]
        if quoted:
            if ch == "\\" and i + 1 < len(text):
                cur += text[i + 1]
                i += 2
                continue
            if ch == '"':
                quoted = False
            cur += ch
        elif ch == '"':
            quoted = True
            cur += ch
        elif ch in " \t":
            if cur:
                tokens.append(cur)
            cur = ""
        elif ch == "#" and not cur:
            break
        else:
            cur += ch
        i += 1
    if quoted:
        raise TableError("%s: unterminated text" % where)
    if cur:
        tokens.append(cur)
    return tokens


def parse_value(text, where):
    if text.startswith('"'):
        return ("t", text[1:-1])
    try:
        return ("n", int(text, 0))
    except ValueError:
        raise TableError("%s: not a number: %s" % (where, text))


class Table:
    """One field's table with the types and templates it can see."""

    def __init__(self, src_dir):
        self.src_dir = src_dir
        self.types = {}
        self.templates = {}
        self.field = None
        self.version = None
        self.body = []              # (indent, tokens, where)
        self.seen = set()

    def read(self, file_name):
        path = os.path.join(self.src_dir, file_name)
        if path in self.seen:
            return
        self.seen.add(path)
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        i = 0
        while i < len(lines):
            where = "%s:%d" % (file_name, i + 1)
            raw = lines[i].rstrip()
            i += 1
            tokens = split_tokens(raw, where)
            if not tokens:
                continue
            indent = len(raw) - len(raw.lstrip(" "))
            if "\t" in raw[:indent + 1]:
                raise TableError("%s: indent with spaces" % where)
            head = tokens[0]
            if indent == 0 and head == "include":
                self.read(tokens[1])
            elif indent == 0 and head == "field":
                self.field = tokens[1]
            elif indent == 0 and head == "version":
                self.version = " ".join(tokens[1:])
            elif indent == 0 and head == "type":
                if len(tokens) < 3:
                    raise TableError("%s: type needs a name and a base" % where)
                self.types[tokens[1]] = (tokens[2], tokens[3:], where)
            elif indent == 0 and head == "template":
                name, body = tokens[1], []
                while True:
                    if i >= len(lines):
                        raise TableError("%s: template without end" % where)
                    line = lines[i].rstrip()
                    i += 1
                    if line.strip() == "end":
                        break
                    t = split_tokens(line, "%s:%d" % (file_name, i))
                    if t:
                        body.append((len(line) - len(line.lstrip(" ")), t,
                                     "%s:%d" % (file_name, i)))
                if not body:
                    raise TableError("%s: empty template" % where)
                base = min(b[0] for b in body)
                self.templates[name] = [(b[0] - base, b[1], b[2]) for b in body]
            else:
                self.body.append((indent, tokens, where))

    # -- parameter types

    def resolve_type(self, name, where, depth=0):
        """Gives (xml type, attrs) of a storage type or a named type."""
        if depth > 20:
            raise TableError("%s: type loop at %s" % (where, name))
        if name in BASE_TYPES:
            return BASE_TYPES[name][0], {}
        if name not in self.types:
            raise TableError("%s: unknown type %s" % (where, name))
        base, keys, twhere = self.types[name]
        xml_type, attrs = self.resolve_type(base, twhere, depth + 1)
        attrs = dict(attrs)
        attrs.update(parse_keys(keys, None, twhere))
        return xml_type, attrs

    # -- tree

    def build(self):
        if not self.field:
            raise TableError("%s: no field line" % self.src_dir)
        top = Node("c", self.field, 1)
        self.place(self.body, top, None, 0)
        return top

    def place(self, lines, parent, letter, depth):
        """Adds the nodes of an indented block below parent."""
        stack = [(-1, parent)]
        for indent, tokens, where in lines:
            while stack and indent <= stack[-1][0]:
                stack.pop()
            if not stack:
                raise TableError("%s: bad indent" % where)
            owner = stack[-1][1]
            tokens = list(tokens)
            # carrier filter: "@LETTERS" as the last word
            if tokens[-1].startswith("@") and "=" not in tokens[-1]:
                carriers = tokens.pop()[1:]
                if letter is None:
                    raise TableError("%s: carrier filter outside a template" % where)
                if letter not in carriers:
                    stack.append((indent, None))    # skip the subtree
                    continue
            if owner is None:
                stack.append((indent, None))
                continue
            if tokens[0] == "<":
                self.use_template(tokens, owner, letter, where, depth)
                continue
            name, size = parse_name(tokens[0], where)
            if tokens[0].endswith("/"):
                node = Node("c", name, size)
                owner.children.append(node)
                if len(tokens) > 1:
                    if tokens[1] != "<" or len(tokens) not in (3, 4):
                        raise TableError("%s: expected '< TEMPLATE [LETTER]'" % where)
                    self.use_template(tokens[1:], node, letter, where, depth)
                stack.append((indent, node))
            else:
                if len(tokens) < 2:
                    raise TableError("%s: parameter without a type" % where)
                xml_type, attrs = self.resolve_type(tokens[1], where)
                attrs = dict(attrs)
                attrs.update(parse_keys(tokens[2:], letter, where))
                node = Node("p", name, size, attrs, xml_type)
                owner.children.append(node)
                stack.append((indent, None))

    def use_template(self, tokens, owner, letter, where, depth):
        name = tokens[1]
        if name not in self.templates:
            raise TableError("%s: unknown template %s" % (where, name))
        if depth > 8:
            raise TableError("%s: templates nested too deep" % where)
        if len(tokens) > 2:
            letter = tokens[2]
        self.place(self.templates[name], owner, letter, depth + 1)


def parse_name(token, where):
    text = token[:-1] if token.endswith("/") else token
    m = re.match(r"^([^\[\]]+)(?:\[(\d+)\])?$", text)
    if not m:
        raise TableError("%s: bad node %s" % (where, token))
    return m.group(1), int(m.group(2) or 1)


def parse_keys(tokens, letter, where):
    attrs, overrides = {}, {}
    for tok in tokens:
        if "=" not in tok:
            raise TableError("%s: expected key=value, got %s" % (where, tok))
        key, value = tok.split("=", 1)
        carriers = None
        if "@" in key:
            key, carriers = key.split("@", 1)
        if key not in KEYS:
            raise TableError("%s: unknown key %s" % (where, key))
        if key == "unit" and not value.startswith('"'):
            val = value
        else:
            kind, val = parse_value(value, where)
        if carriers is None:
            attrs[key] = val
        elif letter is not None and letter in carriers:
            overrides[key] = val
        elif letter is None:
            raise TableError("%s: %s@ outside a template" % (where, key))
    attrs.update(overrides)
    return attrs


# ---------------------------------------------------------------- output

def xml_text(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


def count_nodes(node):
    cols, prms = (1, 0) if node.kind == "c" else (0, 1)
    for child in node.children:
        c, p = count_nodes(child)
        cols += c
        prms += p
    return cols, prms


def string_pool_need(node, aligned):
    """Bytes of the root's string pool: units and string default/nominal texts."""
    total = 0

    def entry(n):
        return (n + 3) // 4 * 4 if aligned else n

    if node.kind == "p":
        unit = node.attrs.get("unit", "")
        if unit:
            total += entry(len(unit) + 1)
        if node.xml_type == "string":
            width = node.attrs.get("max", 0)
            for key in ("def", "nom"):
                if key in node.attrs:
                    total += entry(min(len(node.attrs[key]) + 1, width))
    for child in node.children:
        total += string_pool_need(child, aligned)
    return total


def string_size(top):
    # Room for a pool that keeps every text on a 4-byte boundary, rounded up.
    return (string_pool_need(top, True) + 63) // 64 * 64


def render_parameter(node, indent):
    parts = []
    for key in KEYS:
        if key in node.attrs:
            value = node.attrs[key]
            text = xml_text(value) if isinstance(value, str) else str(value)
            tag = XML_ELEMENTS[key]
            parts.append("<%s>%s</%s>" % (tag, text, tag))
    size = ' arraysize="%d"' % node.size if node.size != 1 else ""
    return '%s<parameter name="%s" type="%s"%s>%s</parameter>\n' % (
        indent, node.name, node.xml_type, size, "".join(parts))


def render_children(node, depth, out):
    indent = "  " * (depth + 2)
    for child in node.children:
        if child.kind == "p":
            out.append(render_parameter(child, indent))
        else:
            size = ' arraysize="%d"' % child.size if child.size != 1 else ""
            out.append('%s<collection name="%s"%s>\n' % (indent, child.name, size))
            render_children(child, depth + 1, out)
            out.append("%s</collection>\n" % indent)


def render_xml(table, top):
    cols, prms = count_nodes(top)
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           "<!-- Generated by scripts/gen-descriptors.py from "
           "resources/Descriptor/src/%s.txt; do not edit. -->\n" % top.name,
           '<function name="%s" collections="%d" parameters="%d" '
           'stringsize="%d" version="%s">\n'
           % (top.name, cols, prms, string_size(top), table.version),
           "  <collections>\n"]
    render_children(top, 0, out)
    out.append("  </collections>\n</function>\n")
    return "".join(out)


def path_rows(top):
    rows = []

    def walk(node, path, sizes):
        for child in node.children:
            p = path + [child.name]
            s = sizes + [str(child.size)]
            kind = child.xml_type if child.kind == "p" else "collection"
            rows.append("%s,%s,%s,%s\n" % (top.name, "/".join(p), "/".join(s), kind))
            if child.kind == "c":
                walk(child, p, s)

    walk(top, [], [])
    return rows


def build_all(src_dir):
    results = []
    for field in FIELDS:
        file_name = field + ".txt"
        if not os.path.exists(os.path.join(src_dir, file_name)):
            raise TableError("missing table %s" % file_name)
        table = Table(src_dir)
        table.read(file_name)
        top = table.build()
        if top.name != field:
            raise TableError("%s: field line names %s" % (file_name, top.name))
        if not table.version:
            raise TableError("%s: no version line" % file_name)
        results.append((table, top))
    return results


def write_outputs(src_dir, out_dir):
    results = build_all(src_dir)
    os.makedirs(out_dir, exist_ok=True)
    names = []
    csv = ["field,path,arraysizes,type\n"]
    for table, top in results:
        name = "mms_%s.xml" % top.name
        with open(os.path.join(out_dir, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(render_xml(table, top))
        names.append(name)
        csv.extend(path_rows(top))
    with open(os.path.join(out_dir, "paths.csv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(csv))
    names.append("paths.csv")
    return names


# ---------------------------------------------------------------- checks

class XmlNode:
    def __init__(self, tag, attrs):
        self.tag = tag
        self.attrs = attrs
        self.children = []
        self.text = ""


def read_xml(path):
    with open(path, "rb") as f:
        data = f.read()
    root, stack = [None], []
    parser = xml.parsers.expat.ParserCreate()

    def start(tag, attrs):
        node = XmlNode(tag, attrs)
        if stack:
            stack[-1].children.append(node)
        else:
            root[0] = node
        stack.append(node)

    def end(tag):
        stack.pop()

    def chars(text):
        stack[-1].text += text

    parser.StartElementHandler = start
    parser.EndElementHandler = end
    parser.CharacterDataHandler = chars
    parser.Parse(data, True)
    return root[0]


def number(text, cls):
    """The grammar's number rule for the numbers the tables write."""
    if not re.match(r"^-?\d+$", text):
        return None
    value = int(text)
    if cls == "u" and value < 0:
        return None
    return value


def check_file(path, field, errors):
    """Validates one descriptor file; returns its estimated export size."""
    def err(msg):
        errors.append("%s: %s" % (os.path.basename(path), msg))

    try:
        root = read_xml(path)
    except (xml.parsers.expat.ExpatError, OSError) as e:
        err("not readable XML: %s" % e)
        return 0
    if root.tag != "function":
        err("root element is %s, not function" % root.tag)
        return 0
    if root.attrs.get("name") != field:
        err("function name %r is not %r" % (root.attrs.get("name"), field))
    for key in ("collections", "parameters", "stringsize"):
        if not re.match(r"^\d+$", root.attrs.get(key, "")):
            err("function attribute %s is missing or not a number" % key)
            return 0
    if not VERSION_RE.match(root.attrs.get("version", "")):
        err("version %r is not NN.NN.NN" % root.attrs.get("version"))
    if [c.tag for c in root.children] != ["collections"]:
        err("function must hold exactly one collections element")
        return 0

    counts = {"c": 1, "p": 0}
    pool = [0]

    def walk(node, depth, where):
        """Checks the children of a collection; returns one element's bytes."""
        names, size = set(), 0
        for child in node.children:
            name = child.attrs.get("name", "")
            at = "%s/%s" % (where, name)
            if child.tag not in ("collection", "parameter"):
                err("%s: element %s is not allowed here" % (where, child.tag))
                continue
            if not (1 <= len(name) <= NAME_MAX) or re.search(r"[ \t/]", name):
                err("%s: bad name %r" % (where, name))
            if name in names:
                err("%s: name used twice among siblings" % at)
            names.add(name)
            array = child.attrs.get("arraysize", "1")
            if not re.match(r"^\d+$", array) or not 1 <= int(array) <= ARRAY_MAX:
                err("%s: array size %r not in 1..%d" % (at, array, ARRAY_MAX))
                array = "1"
            array = int(array)
            if child.tag == "collection":
                counts["c"] += 1
                if depth >= DEPTH_MAX:
                    err("%s: more than %d nested collections" % (at, DEPTH_MAX))
                size += array * walk(child, depth + 1, at)
            else:
                counts["p"] += 1
                width = check_parameter(child, at)
                # bits share bytes; a run of them is counted in whole bytes
                size += (array + 7) // 8 if width == 0 else array * width
        return size

    def check_parameter(node, at):
        xml_type = node.attrs.get("type")
        if xml_type not in XML_TYPES:
            err("%s: unknown type %r" % (at, xml_type))
            return 0
        cls, width = XML_TYPES[xml_type]
        if cls == "f":
            err("%s: a %s parameter cannot carry the default every parameter needs"
                % (at, xml_type))
            return width
        values = {}
        for elem in node.children:
            if elem.tag not in ATTRIBUTE_ELEMENTS:
                err("%s: element %s is not allowed in a parameter" % (at, elem.tag))
                continue
            if elem.tag in values:
                err("%s: %s given twice" % (at, elem.tag))
            if elem.children:
                err("%s: %s holds elements" % (at, elem.tag))
            values[elem.tag] = elem.text
        if "default" not in values:
            err("%s: no default" % at)
        unit = values.get("unit", "")
        if "unit" in values and not 1 <= len(unit) <= UNIT_MAX:
            err("%s: unit %r longer than %d characters" % (at, unit, UNIT_MAX))
        pool[0] += len(unit) + 1 if unit else 0
        for key in ("scaling", "kind"):
            if key in values and number(values[key], "u") is None:
                err("%s: %s %r is not an unsigned number" % (at, key, values[key]))
        if number(values.get("scaling", "1"), "u") == 0:
            err("%s: scaling 0" % at)
        if cls == "t":
            for key in ("minimum", "step"):
                if key in values:
                    err("%s: %s means nothing for a string" % (at, key))
            maximum = number(values.get("maximum", ""), "u")
            if not maximum:
                err("%s: string without a maximum length" % at)
                return 0
            for key in ("default", "nominal"):
                if key in values:
                    text = values[key]
                    if len(text.encode("utf-8")) > maximum:
                        err("%s: %s %r longer than the maximum %d" % (at, key, text, maximum))
                    if len(text) > TEXT_MAX:
                        err("%s: %s longer than %d characters" % (at, key, TEXT_MAX))
                    pool[0] += min(len(text.encode("utf-8")) + 1, maximum)
            return maximum
        lo, hi = RANGES[xml_type]
        parsed = {}
        for key in ("minimum", "maximum", "default", "step", "nominal"):
            if key not in values:
                continue
            v = number(values[key], "u" if (cls == "u" or key == "step") else "s")
            if v is None:
                err("%s: %s %r is not accepted for %s" % (at, key, values[key], xml_type))
                continue
            if key != "step" and not lo <= v <= hi:
                err("%s: %s %d outside %s" % (at, key, v, xml_type))
            parsed[key] = v
        mn, mx, df = parsed.get("minimum"), parsed.get("maximum"), parsed.get("default")
        if mn is not None and mx is not None and mn > mx:
            err("%s: minimum above maximum" % at)
        if df is not None and ((mn is not None and df < mn) or (mx is not None and df > mx)):
            err("%s: default %d outside %s..%s" % (at, df, mn, mx))
        nm = parsed.get("nominal")
        if nm is not None and ((mn is not None and nm < mn) or (mx is not None and nm > mx)):
            err("%s: nominal %d outside %s..%s" % (at, nm, mn, mx))
        step = parsed.get("step")
        if step is not None:
            if step == 0:
                err("%s: step 0" % at)
            else:
                anchor = nm if nm is not None else df
                if anchor is None:
                    err("%s: step without nominal or default" % at)
                elif df is not None and (df - anchor) % step and df not in (mn, mx):
                    err("%s: default %d off the step grid" % (at, df))
        return width

    value_size = walk(root.children[0], 0, field)
    if counts["c"] != int(root.attrs["collections"]):
        err("collections=%s but %d collection nodes (top included)"
            % (root.attrs["collections"], counts["c"]))
    if counts["p"] != int(root.attrs["parameters"]):
        err("parameters=%s but %d parameter nodes"
            % (root.attrs["parameters"], counts["p"]))
    if counts["p"] == 0:
        err("a root needs at least one parameter")
    if pool[0] > int(root.attrs["stringsize"]):
        err("stringsize=%s but the texts need %d bytes"
            % (root.attrs["stringsize"], pool[0]))
    export = (EXPORT_HEADER + COLLECTION_TAG * counts["c"]
              + PARAMETER_TAG * counts["p"] + value_size)
    if export > BLOCK_MAX:
        err("a whole-root export takes %d bytes, above the block limit %d"
            % (export, BLOCK_MAX))
    return export


def check_dir(directory, verbose):
    errors = []
    for field in FIELDS:
        path = os.path.join(directory, "mms_%s.xml" % field)
        if not os.path.exists(path):
            errors.append("missing %s" % path)
            continue
        size = check_file(path, field, errors)
        if verbose:
            print("%-14s export %6d bytes" % (field, size))
    return errors


def compare_dirs(src_dir, directory):
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        for name in write_outputs(src_dir, tmp):
            with open(os.path.join(tmp, name), "rb") as f:
                fresh = f.read()
            target = os.path.join(directory, name)
            if not os.path.exists(target):
                problems.append("%s is missing" % target)
                continue
            with open(target, "rb") as f:
                if f.read() != fresh:
                    problems.append("%s differs from its table" % target)
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_dir = os.path.normpath(os.path.join(here, "..", "resources", "Descriptor"))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--src", default=os.path.join(default_dir, "src"),
                    help="folder of the table files")
    group = ap.add_mutually_exclusive_group()
    group.add_argument("--out", help="write the files into this folder")
    group.add_argument("--compare", help="check that this folder is up to date")
    group.add_argument("--check", help="validate the XML files of this folder")
    ap.add_argument("-v", "--verbose", action="store_true")
    args = ap.parse_args()
    try:
        if args.check:
            errors = check_dir(args.check, args.verbose)
            for e in errors:
                print("error: " + e, file=sys.stderr)
            return 1 if errors else 0
        if args.compare:
            problems = compare_dirs(args.src, args.compare)
            for p in problems:
                print("error: " + p, file=sys.stderr)
            if problems:
                print("run scripts/gen-descriptors.py and commit the result",
                      file=sys.stderr)
            return 1 if problems else 0
        names = write_outputs(args.src, args.out or default_dir)
        if args.verbose:
            print("wrote %d files" % len(names))
        return 0
    except TableError as e:
        print("error: %s" % e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
