#!/usr/bin/python3
"""Translation sources of the interface: resources/translations/<area>_<code>.ts.

  translations.py update <area> <path>...   extract the texts of the given files or folders
                                            into the area's three files (existing
                                            translations kept; en_US filled from the source)
  translations.py check                     fail when an entry is unfinished, when one text
                                            has entries in two areas (the build keeps only
                                            one of them), or when a qsTr()/tr() text of qml/
                                            or src/ has no finished entry in every language

LUPDATE names the lupdate program (default /usr/lib/qt6/bin/lupdate).
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDER = os.path.join(ROOT, "resources", "translations")
LANGUAGES = ("en_US", "es_ES", "fr_FR")
LUPDATE = os.environ.get("LUPDATE", "/usr/lib/qt6/bin/lupdate")
SOURCES = ("qml", "src")


def lupdate(paths, ts, language):
    # lupdate warns about every class it sees without its header; only a failure matters.
    run = subprocess.run([LUPDATE, "-silent", "-no-obsolete", "-locations", "none", "-target-language", language,
                          *paths, "-ts", ts], cwd=ROOT, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(run.stdout + run.stderr)


def messages(ts):
    """(context, source, message element) of every live entry."""
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is not None and translation.get("type") in ("vanished", "obsolete"):
                continue
            yield name, message.findtext("source"), message


def finished(message):
    translation = message.find("translation")
    if translation is None or translation.get("type") == "unfinished":
        return False
    forms = translation.findall("numerusform")
    texts = [f.text for f in forms] if forms else [translation.text]
    return all(t for t in texts)


def update(area, paths):
    os.makedirs(FOLDER, exist_ok=True)
    for language in LANGUAGES:
        ts = os.path.join(FOLDER, "%s_%s.ts" % (area, language))
        lupdate(paths, ts, language)
        if language != "en_US":
            continue
        tree = ET.parse(ts)
        for message in tree.getroot().iter("message"):
            translation = message.find("translation")
            if translation.get("type") == "unfinished":
                del translation.attrib["type"]
                translation.text = message.findtext("source")
        tree.write(ts, encoding="utf-8", xml_declaration=True)


def check():
    problems = []
    done = {}
    for language in LANGUAGES:
        done[language] = set()
        owner = {}
        for name in sorted(os.listdir(FOLDER)):
            if not name.endswith("_%s.ts" % language):
                continue
            for context, source, message in messages(os.path.join(FOLDER, name)):
                if (context, source) in owner:
                    problems.append("%s: also in %s: %s: %r" % (name, owner[(context, source)], context, source))
                owner[(context, source)] = name
                if finished(message):
                    done[language].add((context, source))
                else:
                    problems.append("%s: unfinished: %s: %r" % (name, context, source))
    with tempfile.TemporaryDirectory() as tmp:
        ts = os.path.join(tmp, "all.ts")
        lupdate([p for p in SOURCES if os.path.isdir(os.path.join(ROOT, p))], ts, "en_US")
        for context, source, _ in messages(ts):
            for language in LANGUAGES:
                if (context, source) not in done[language]:
                    problems.append("%s: no translation: %s: %r" % (language, context, source))
    for problem in problems:
        print(problem)
    print("%d translation problem(s)" % len(problems))
    return 1 if problems else 0


def main(args):
    if len(args) >= 3 and args[0] == "update":
        update(args[1], args[2:])
        return 0
    if args == ["check"]:
        return check()
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
