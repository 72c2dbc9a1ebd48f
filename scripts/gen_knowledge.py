#!/usr/bin/env python3
"""Adds the encyclopedia article of every shipped element and artifact that has none yet to
data/localization/<LANG>/knowledge.xml (English and Russian Wikipedia): an element's page and an
artifact's description page open the link named by the element's name or the artifact's id. The
articles are listed below; entries already in a file stay as they are, and the file is written
in name order, so a second run changes nothing.

Run from the repository root: scripts/gen_knowledge.py"""

import glob
import os
import re
import sys
import urllib.parse

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

# element: (English article, Russian article)
ARTICLES = {
    "Airplane": ("Airplane", "Самолёт"), "Ale": ("Ale", "Эль"), "Ash": ("Wood_ash", "Зола"),
    "Astronomer": ("Astronomer", "Астроном"), "Atom": ("Atom", "Атом"), "Baker": ("Baker", "Пекарь"),
    "Bank": ("Bank", "Банк"), "Battery": ("Electric_battery", "Электрическая_батарея"),
    "Beast": ("Beast_(legendary_creature)", "Зверь"), "Beehive": ("Beehive", "Улей"), "Bell": ("Bell", "Колокол"),
    "Bird": ("Bird", "Птицы"), "Blizzard": ("Blizzard", "Метель"), "Boat": ("Boat", "Лодка"), "Book": ("Book", "Книга"),
    "Bread": ("Bread", "Хлеб"), "Bridge": ("Bridge", "Мост"), "Car": ("Car", "Автомобиль"), "Cart": ("Cart", "Телега"),
    "Castle": ("Castle", "Замок_(сооружение)"), "Chip": ("Integrated_circuit", "Интегральная_схема"),
    "Christmas tree": ("Christmas_tree", "Новогодняя_ёлка"), "City": ("City", "Город"), "Coin": ("Coin", "Монета"),
    "Cold": ("Cold", "Холод"), "Computer": ("Computer", "Компьютер"), "Day": ("Day", "Сутки"),
    "Dough": ("Dough", "Тесто"), "Drum": ("Drum", "Барабан"), "Egg": ("Egg_as_food", "Яйцо_(пища)"),
    "Electricity": ("Electricity", "Электричество"), "Elixir": ("Elixir", "Эликсир"), "Engine": ("Engine", "Двигатель"),
    "Factory": ("Factory", "Фабрика"), "Farmer": ("Farmer", "Фермер"), "Feast": ("Banquet", "Пир"),
    "Fir": ("Fir", "Пихта"), "Firecracker": ("Firecracker", "Петарда"), "Fish": ("Fish", "Рыбы"),
    "Flour": ("Flour", "Мука"), "Flower": ("Flower", "Цветок"), "Forest": ("Forest", "Лес"),
    "Forge": ("Forge", "Кузница"), "Frost": ("Frost", "Иней"), "Fruit": ("Fruit", "Плод"),
    "Garden": ("Garden", "Сад"), "Garland": ("Garland", "Гирлянда"), "Gear": ("Gear", "Зубчатое_колесо"),
    "Ghost": ("Ghost", "Привидение"), "Gift": ("Gift", "Подарок"), "Gold": ("Gold", "Золото"),
    "Grass": ("Poaceae", "Злаки"), "Guitar": ("Guitar", "Гитара"), "Hangover": ("Hangover", "Похмелье"),
    "Horse": ("Horse", "Лошадь"), "House": ("House", "Дом"), "Human": ("Human", "Человек"),
    "Hunter": ("Hunting", "Охота"), "Ice": ("Ice", "Лёд"), "Internet": ("Internet", "Интернет"),
    "Jam": ("Fruit_preserves", "Варенье"), "Knight": ("Knight", "Рыцарь"), "Laboratory": ("Laboratory", "Лаборатория"),
    "Lamp": ("Electric_light", "Электрическая_лампа"), "Lantern": ("Lantern", "Фонарь"), "Lens": ("Lens", "Линза"),
    "Life": ("Life", "Жизнь"), "Lizard": ("Lizard", "Ящерицы"), "Mill": ("Watermill", "Водяная_мельница"),
    "Miner": ("Miner", "Шахтёр"), "Money": ("Money", "Деньги"), "Mountain": ("Mountain", "Гора"),
    "Night": ("Night", "Ночь"), "Omelette": ("Omelette", "Омлет"), "Orb": ("Globus_cruciger", "Держава_(символ)"),
    "Orchestra": ("Orchestra", "Оркестр"), "Ornament": ("Christmas_ornament", "Ёлочные_игрушки"),
    "Paper": ("Paper", "Бумага"), "Park": ("Park", "Парк"), "Piano": ("Piano", "Фортепиано"), "Pie": ("Pie", "Пирог"),
    "Potion": ("Potion", "Зелье"), "Radio": ("Radio", "Радио"), "Rail": ("Rail_transport", "Железнодорожный_транспорт"),
    "River": ("River", "Река"), "Road": ("Road", "Дорога"), "Robot": ("Robot", "Робот"), "Rocket": ("Rocket", "Ракета"),
    "Rust": ("Rust", "Ржавчина"), "Sailor": ("Sailor", "Моряк"), "Salute": ("Gun_salute", "Салют"),
    "Sand": ("Sand", "Песок"), "Scientist": ("Scientist", "Учёный"), "Seed": ("Seed", "Семя"),
    "Sheep": ("Sheep", "Домашняя_овца"), "Sky": ("Sky", "Небо"), "Skyscraper": ("Skyscraper", "Небоскрёб"),
    "Sled": ("Sled", "Сани"), "Smith": ("Blacksmith", "Кузнец"), "Snow": ("Snow", "Снег"),
    "Snowball": ("Snowball", "Снежок"), "Snowman": ("Snowman", "Снеговик"), "Song": ("Song", "Песня"),
    "Sound": ("Sound", "Звук"), "Soup": ("Soup", "Суп"), "Space": ("Outer_space", "Космическое_пространство"),
    "Spark": ("Spark_(fire)", "Искра"), "Sparkler": ("Sparkler", "Бенгальский_огонь"), "Spell": ("Incantation", "Заклинание"),
    "Sprout": ("Sprouting", "Проросток"), "Stone": ("Rock_(geology)", "Горная_порода"), "Time": ("Time", "Время"),
    "Tool": ("Tool", "Инструмент"), "Tower": ("Tower", "Башня"), "Train": ("Train", "Поезд"), "Tree": ("Tree", "Дерево"),
    "Village": ("Village", "Деревня"), "Void": ("Vacuum", "Вакуум"), "Wall": ("Wall", "Стена"),
    "Wand": ("Wand", "Волшебная_палочка"), "Wheat": ("Wheat", "Пшеница"), "Wheel": ("Wheel", "Колесо"),
    "Wine": ("Wine", "Вино"), "Wire": ("Wire", "Проволока"), "Wizard": ("Wizard_(fantasy)", "Волшебник"),
    "Wood": ("Wood", "Древесина"), "Worm": ("Earthworm", "Дождевые_черви"),
}

# artifact id: (English article, Russian article)
ARTIFACT_ARTICLES = {
    "steam_whistle": ("Steam_whistle", "Паровой_свисток"), "tide_amulet": ("Amulet", "Амулет"),
    "star_map": ("Star_chart", "Звёздная_карта"), "twin_lens": ("Binoculars", "Бинокль"),
    "storm_bell": ("Bell", "Колокол"), "frost_crown": ("Crown_(headgear)", "Корона_(головной_убор)"),
}

HEAD = {
    "EN": "<!-- Encyclopedia articles opened from an element's page or an artifact's description. -->",
    "RU": "<!-- Статьи энциклопедии, которые открываются со страницы элемента или описания артефакта. -->",
}
SITE = {"EN": "https://en.wikipedia.org/wiki/", "RU": "https://ru.wikipedia.org/wiki/"}


def shipped_elements():
    names = set()
    for path in glob.glob(os.path.join(ROOT, "episodes", "*", "elements.xml")):
        names |= set(re.findall(r"<Element[^>]*>([^<]+)</Element>", open(path, encoding="utf-8").read()))
    return names


def shipped_artifacts():
    text = open(os.path.join(ROOT, "artifacts.xml"), encoding="utf-8").read()
    return set(re.findall(r'<Artifact id="([^"]+)"', text))


def main():
    missing = set()
    for lang, column in (("EN", 0), ("RU", 1)):
        path = os.path.join(ROOT, "localization", lang, "knowledge.xml")
        text = open(path, encoding="utf-8").read()
        links = dict(re.findall(r'<String name="([^"]+)">([^<]*)</String>', text))
        for names, articles in ((shipped_elements(), ARTICLES), (shipped_artifacts(), ARTIFACT_ARTICLES)):
            for name in sorted(names):
                if name in links:
                    continue
                if name not in articles:
                    missing.add(name)
                    continue
                links[name] = SITE[lang] + urllib.parse.quote(articles[name][column], safe="_()")
        body = "".join(f'\t<String name="{n}">{links[n]}</String>\n' for n in sorted(links))
        out = f'<?xml version="1.0" encoding="UTF-8"?>\n{HEAD[lang]}\n<Links>\n{body}</Links>\n'
        open(path, "w", encoding="utf-8").write(out)
    if missing:
        print("no article listed for: " + ", ".join(sorted(missing)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
