#!/usr/bin/env python3
"""Fails when a German text is spelled outside the texts headers (src/<subsystem>/<Name>Texts.h), naming the places.

A German text is a string literal that holds a German letter (ä ö ü ß), or a literal with a word in it that a
window shows as it stands: a caption, title, tool tip or menu entry given directly to the call that shows it.
Data that name stored things keep their literals: the files listed in DATA below.
"""
import pathlib
import re
import subprocess
import sys

# Files whose German literals are data, not texts of the program: the template records of the schema, the
# demo catalogue, the report layouts whose captions are print-form defaults addressed by element name, the
# shipped import definitions and sample files, and the icon table keyed by the captions it decorates.
DATA = {
    "src/db/TemplateDatabase.cpp",
    "src/db/ImportTemplateFiles.cpp",
    "src/demo/DemoCatalog.cpp",
    "src/app/ui/CommandIcons.cpp",
}
DATA_PATTERNS = [
    re.compile(r"src/[a-z]+/TQ[Rr][A-Za-z0-9]*\.cpp$"),  # report layouts
]

TEXTS = re.compile(r"Texts\.(h|cpp)$")
GERMAN_LETTER = re.compile("[äöüÄÖÜß]")
WORD = re.compile(r"[A-Za-z]{2,}")
# An object name ("btnOK", "edName") or a key is not shown as it stands.
IDENTIFIER = re.compile(r"^[a-z][a-z0-9]*[A-Z][A-Za-z0-9_]*$|^[A-Za-z]+_[A-Za-z0-9_]*$")
SHOWING_CALL = re.compile(
    r"\b(setWindowTitle|setText|setToolTip|setStatusTip|setPlaceholderText|setWhatsThis|addTab|insertTab|setTitle|"
    r"setTabText|setHorizontalHeaderLabels|setHeaderLabels|setLabelText|addAction|addMenu|addRow|"
    r"QPushButton|QLabel|QCheckBox|QRadioButton|QGroupBox|QAction)\s*\(\s*(new\s+)?$"
)
LITERAL_WRAPPER = re.compile(r"(QStringLiteral|QString|QLatin1String|QStringView|tr)\s*\(\s*$")


def literals(text):
    """Yields (line, literal text, offset of the opening quote) of every string literal outside comments."""
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")
                                                        or text[i - 1] in "uUL8"):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            yield line, text[i + m.end():j], i + 1
            line += text.count("\n", i, j)
            i = j + len(end)
        elif c == "'":
            if i > 0 and text[i - 1].isalnum() and text[i - 1] not in "uUL8":
                i += 1  # digit separator
                continue
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif c == '"':
            j = i + 1
            while j < n and text[j] not in '"\n':
                j += 2 if text[j] == "\\" else 1
            yield line, text[i + 1:j], i
            i = j + 1
        else:
            i += 1


def shown_as_it_stands(text, offset, literal):
    if not WORD.search(literal) or IDENTIFIER.match(literal):
        return False
    before = text[max(0, offset - 160):offset].rstrip()
    before = LITERAL_WRAPPER.sub("", before).rstrip()
    return bool(SHOWING_CALL.search(before))


def is_data(path):
    return path in DATA or any(p.search(path) for p in DATA_PATTERNS)


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    files = subprocess.run(["git", "ls-files", "src/*.cpp", "src/*.h"], cwd=root, check=True, capture_output=True,
                           text=True).stdout.split()
    found = []
    for path in files:
        if TEXTS.search(path) or is_data(path):
            continue
        text = (root / path).read_text(encoding="utf-8")
        for line, literal, offset in literals(text):
            if GERMAN_LETTER.search(literal) or shown_as_it_stands(text, offset, literal):
                found.append(f"{path}:{line}: \"{literal[:60]}\"")
    if found:
        print("\n".join(found), file=sys.stderr)
        print(f"{len(found)} deutsche Texte außerhalb der Textdateien: in die *Texts.h des Teilsystems verschieben.",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
