#!/usr/bin/env python3
"""Writes a saying for every shipped element that has none in quotes.txt, in English and Russian,
into data/localization/<LANG>/elements_quotes.txt (key, text, author). Each element gets one of
the sayings below by a stable hash of its name, so the files come out the same on every run."""

import csv
import glob
import hashlib
import io
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

# {name}: the element's name in the language, as it stands alone (nominative)
SAYINGS = {
    "EN": [
        ("{name}: nobody had it until somebody was curious enough to try.", "Zibble the Elder"),
        ("{name} was always there, waiting for the right pair to find it.", "Mira the Stargazer"),
        ("The world grows by one thing each time you find something like {name}.", "The Cloud Shepherd"),
        ("{name}? Two old friends met, and something new came of it.", "Tobin the Smith"),
        ("Put patience and a little courage together, and you may well get {name}.", "Aunt Wren"),
        ("Every discovery looks simple afterwards. {name} certainly does.", "Captain Salt"),
        ("{name} is proof that the sky still has surprises.", "Mira the Stargazer"),
        ("Whoever finds {name} first should tell the others where to look.", "Zibble the Elder"),
        ("A good workshop has a shelf for {name}, and a better one uses it.", "Tobin the Smith"),
        ("Do not ask what {name} is for. Ask what it will become.", "Aunt Wren"),
        ("On a long voyage you learn to value things like {name}.", "Captain Salt"),
        ("Clouds drift, winds turn, and one day there is {name}.", "The Cloud Shepherd"),
    ],
    "RU": [
        ("{name}: никто не знал об этом, пока кому-то не стало любопытно.", "Старый Зиббл"),
        ("{name} — это было всегда, просто ждало своей пары.", "Мира-звездочёт"),
        ("{name} — ещё одна вещь, на которую стал больше мир.", "Облачный пастух"),
        ("{name}? Встретились два старых друга, и вышло что-то новое.", "Кузнец Тобин"),
        ("{name} — вот что бывает, когда терпение встречает немного смелости.", "Тётушка Рен"),
        ("{name} — после открытия всё кажется простым.", "Капитан Соль"),
        ("{name} — доказательство того, что у неба ещё есть сюрпризы.", "Мира-звездочёт"),
        ("{name} — кто нашёл первым, пусть подскажет остальным, где искать.", "Старый Зиббл"),
        ("{name} — в хорошей мастерской для этого есть полка, а в лучшей этим пользуются.", "Кузнец Тобин"),
        ("{name} — не спрашивай, для чего это. Спроси, чем это станет.", "Тётушка Рен"),
        ("{name} — в долгом плавании учишься ценить такие вещи.", "Капитан Соль"),
        ("{name} — облака плывут, ветер меняется, и однажды появляется это.", "Облачный пастух"),
    ],
}


def element_names():
    names = []
    for path in sorted(glob.glob(os.path.join(ROOT, "episodes", "*", "elements.xml"))):
        for match in re.finditer(r"<Element[^>]*>([^<]+)</Element>", open(path, encoding="utf-8").read()):
            if match.group(1) not in names:
                names.append(match.group(1))
    return names


def quoted_keys(language):
    text = open(os.path.join(ROOT, "localization", language, "quotes.txt"), encoding="utf-8").read()
    return {row[0] for row in csv.reader(io.StringIO(text)) if row}


def localized_names(language):
    text = open(os.path.join(ROOT, "localization", language, "element_names.xml"), encoding="utf-8").read()
    return dict(re.findall(r'<String name="([^"]+)">([^<]*)</String>', text))


def cell(text):
    return '"' + text.replace('"', '""') + '"'


def main():
    names = element_names()
    for language, sayings in SAYINGS.items():
        known = quoted_keys(language)
        local = localized_names(language)
        rows = []
        for name in names:
            if name in known:
                continue
            pick = int(hashlib.md5(name.encode("utf-8")).hexdigest(), 16) % len(sayings)
            text, author = sayings[pick]
            rows.append(",".join([name, cell(text.format(name=local.get(name, name))), cell(author)]))
        path = os.path.join(ROOT, "localization", language, "elements_quotes.txt")
        with open(path, "w", encoding="utf-8") as out:
            out.write("\n".join(rows) + "\n")
        print("%s: %d sayings" % (path, len(rows)))


if __name__ == "__main__":
    main()
