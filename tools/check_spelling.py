#!/usr/bin/env python3
"""Runs the hunspell dictionaries over the shipped word lists.

For every language, each word of every family that is not marked as a family
of proper names must be known to that language's dictionary (in capitals,
lowercase or with a capital first letter) or be listed in the language's
reviewed allowlist.

Sidecar file assets/words/spelling/<NAME>.txt:
    # comment
    proper 18 25 31      families (positions from 0) of proper names, not checked
    GRANDCANYON          one allowlisted word per line

Usage: check_spelling.py [--assets DIR] [--stats] [NAME ...]
Exit status 1 when a word is neither recognised nor allowlisted.
"""
import os
import subprocess
import sys

DICTIONARIES = {
    "EN": ["en_US"], "ES": ["es_ES"], "FR": ["fr_FR"], "PT": ["pt_PT", "pt_BR"],
    "RU": ["ru_RU"], "DE": ["de_DE"], "IT": ["it_IT"], "ID": ["id_ID"],
    "PO": ["pl_PL"], "TU": ["tr_TR"], "UK": ["uk_UA"],
}


def lower(word, name):
    if name == "TU":
        word = word.replace("I", "ı").replace("İ", "i")
    return word.lower()


def forms(word, name):
    low = lower(word, name)
    return [word, low, word[:1] + low[1:]]


def unknown_words(words, dictionaries):
    """Returns the words that none of the dictionaries knows."""
    unknown = set(words)
    for dictionary in dictionaries:
        if not unknown:
            break
        text = "\n".join(sorted(unknown)) + "\n"
        out = subprocess.run(["hunspell", "-d", dictionary, "-i", "utf-8", "-l"],
                             input=text.encode("utf-8"), capture_output=True, check=True)
        unknown = set(out.stdout.decode("utf-8").split())
    return unknown


def read_sidecar(path):
    proper, allowed = set(), set()
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if not line:
                    continue
                if line.startswith("proper"):
                    proper.update(int(p) for p in line.split()[1:])
                else:
                    allowed.add(line)
    return proper, allowed


def check(assets, name, stats):
    path = os.path.join(assets, "words", name + ".txt")
    if not os.path.exists(path):
        print(f"{name}: no list at {os.path.relpath(path)}")
        return False
    with open(path, encoding="utf-8") as f:
        families = [family.split(",") for family in f.read().split("|")]
    proper, allowed = read_sidecar(os.path.join(assets, "words", "spelling", name + ".txt"))
    checked = [(i, w) for i, family in enumerate(families) if i not in proper for w in family]
    all_forms = {form for _, w in checked for form in forms(w, name)}
    unknown_forms = unknown_words(all_forms, DICTIONARIES[name])
    unrecognised = [(i, w) for i, w in checked
                    if all(form in unknown_forms for form in forms(w, name))]
    failures = [(i, w) for i, w in unrecognised if w not in allowed]
    for i, w in failures:
        print(f"{name}: family {i} ({families[i][0]}...): {w} is not a known word")
    if stats:
        share = 100.0 * (len(checked) - len(unrecognised)) / max(1, len(checked))
        print(f"{name}: {len(families)} families, {sum(len(f) for f in families)} words, "
              f"{len(checked)} spell-checked, {share:.2f}% recognised before allowlisting, "
              f"allowlist {len(allowed)}, proper-name families {len(proper)}")
    return not failures


def main(argv):
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    stats = False
    names = []
    args = iter(argv)
    for arg in args:
        if arg == "--assets":
            assets = next(args)
        elif arg == "--stats":
            stats = True
        else:
            names.append(arg)
    ok = True
    for name in names or list(DICTIONARIES):
        ok = check(assets, name, stats) and ok
    print("spelling: " + ("all words known" if ok else "unknown words found"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
