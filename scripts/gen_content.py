#!/usr/bin/env python3
"""Writes the game's element content into data/: the game list, every episode with its elements and
reactions, the English and Russian names of elements and groups, and the puzzles (their episodes,
their texts and the puzzles menu of both aspects).

The world is one table of elements and one table of recipes; an episode picks the elements it holds,
and its reactions are the recipes whose sources it holds (results it does not hold are left out).
So a pair of elements gives the same results in every episode.

Run from the repository root: scripts/gen_content.py. It checks that every element of every episode
can be made from the episode's start elements and stops with a message otherwise."""

import os
import sys
from xml.sax.saxutils import escape, quoteattr

# ---------------------------------------------------------------- groups: name -> (EN, RU)
GROUPS = {
    "Elements": ("Elements", "Стихии"),
    "Weather": ("Weather", "Погода"),
    "Heavens": ("Heavens", "Небеса"),
    "Minerals": ("Minerals", "Минералы"),
    "Metals": ("Metals", "Металлы"),
    "Plants": ("Plants", "Растения"),
    "Animals": ("Animals", "Животные"),
    "Food": ("Food", "Еда"),
    "Tavern": ("Tavern", "Таверна"),
    "Tools": ("Tools", "Орудия"),
    "People": ("People", "Люди"),
    "Buildings": ("Buildings", "Здания"),
    "Winter": ("Winter", "Зима"),
    "Machines": ("Machines", "Машины"),
    "Science": ("Science", "Наука"),
    "Sorcery": ("Sorcery", "Магия"),
    "Streets": ("Streets", "Улицы"),
    "Music": ("Music", "Музыка"),
    "Holiday": ("Holiday", "Праздник"),
}

# ---------------------------------------------------------------- elements: name | group | RU name | flags
# flags: adult, consumable, remember, optional (requiredForWin="false"), quest
ELEMENTS = """
Water | Elements | Вода
Fire | Elements | Огонь
Earth | Elements | Земля
Air | Elements | Воздух
Steam | Elements | Пар
Mud | Elements | Грязь
Lava | Elements | Лава
Dust | Elements | Пыль
Energy | Elements | Энергия
Sea | Elements | Море
Pressure | Elements | Давление
Ash | Elements | Пепел
Spark | Elements | Искра | consumable
Cloud | Weather | Облако
Rain | Weather | Дождь
Wind | Weather | Ветер
Storm | Weather | Буря
Lightning | Weather | Молния
Fog | Weather | Туман
Rainbow | Weather | Радуга | optional
Drought | Weather | Засуха
Sky | Heavens | Небо
Sun | Heavens | Солнце
Moon | Heavens | Луна
Star | Heavens | Звезда
Night | Heavens | Ночь
Day | Heavens | День
Space | Heavens | Космос
Meteor | Heavens | Метеор
Comet | Heavens | Комета
Void | Heavens | Пустота
Stone | Minerals | Камень
Mountain | Minerals | Гора
Sand | Minerals | Песок
Glass | Minerals | Стекло
Clay | Minerals | Глина
Brick | Minerals | Кирпич
Salt | Minerals | Соль
Obsidian | Minerals | Обсидиан
Crystal | Minerals | Кристалл
Volcano | Minerals | Вулкан
River | Minerals | Река
Ore | Metals | Руда
Metal | Metals | Металл
Rust | Metals | Ржавчина
Wire | Metals | Проволока
Gold | Metals | Золото
Magnet | Metals | Магнит
Electricity | Metals | Электричество
Life | Plants | Жизнь
Moss | Plants | Мох
Seed | Plants | Семя
Sprout | Plants | Росток
Grass | Plants | Трава
Tree | Plants | Дерево
Flower | Plants | Цветок
Forest | Plants | Лес
Mushroom | Plants | Гриб
Cactus | Plants | Кактус
Wheat | Plants | Пшеница
Fruit | Plants | Плод
Plankton | Animals | Планктон
Fish | Animals | Рыба
Egg | Animals | Яйцо | remember
Bird | Animals | Птица
Lizard | Animals | Ящерица
Worm | Animals | Червяк
Bee | Animals | Пчела
Beast | Animals | Зверь
Dragon | Animals | Дракон
Horse | Animals | Лошадь
Sheep | Animals | Овца
Owl | Animals | Сова
Flour | Food | Мука
Bread | Food | Хлеб
Omelette | Food | Омлет
Soup | Food | Суп
Honey | Food | Мёд
Jam | Food | Варенье
Dough | Food | Тесто
Wine | Tavern | Вино | adult
Ale | Tavern | Эль | adult
Hangover | Tavern | Похмелье | adult optional
Tool | Tools | Инструмент
Wood | Tools | Древесина
Boat | Tools | Лодка
Wheel | Tools | Колесо
Cart | Tools | Телега
Lens | Tools | Линза
Hourglass | Tools | Песочные часы
Time | Tools | Время
Telescope | Tools | Телескоп
Human | People | Человек
Farmer | People | Фермер
Sailor | People | Моряк
Smith | People | Кузнец
Wizard | People | Волшебник
Baker | People | Пекарь
Miner | People | Шахтёр
Astronomer | People | Астроном
Hunter | People | Охотник
Knight | People | Рыцарь
Wall | Buildings | Стена
House | Buildings | Дом
Village | Buildings | Деревня
Tower | Buildings | Башня
Castle | Buildings | Замок
Mill | Buildings | Мельница
Bridge | Buildings | Мост
Forge | Buildings | Кузница
Cold | Winter | Холод
Ice | Winter | Лёд
Snow | Winter | Снег
Snowflake | Winter | Снежинка
Snowman | Winter | Снеговик
Glacier | Winter | Ледник
Iceberg | Winter | Айсберг
Frost | Winter | Мороз
Sled | Winter | Сани
Igloo | Winter | Иглу
Penguin | Winter | Пингвин
Blizzard | Winter | Метель
Snowball | Winter | Снежок
Gear | Machines | Шестерёнка
Engine | Machines | Двигатель
Car | Machines | Автомобиль
Rail | Machines | Рельсы
Train | Machines | Поезд
Airplane | Machines | Самолёт
Robot | Machines | Робот
Battery | Machines | Батарейка
Lamp | Machines | Лампа
Paper | Science | Бумага
Book | Science | Книга
Scientist | Science | Учёный
Laboratory | Science | Лаборатория
Atom | Science | Атом
Chip | Science | Микросхема
Computer | Science | Компьютер
Internet | Science | Интернет
Rocket | Science | Ракета
Satellite | Science | Спутник
Spell | Sorcery | Заклинание
Potion | Sorcery | Зелье
Wand | Sorcery | Волшебная палочка
Ghost | Sorcery | Призрак
Phoenix | Sorcery | Феникс
Unicorn | Sorcery | Единорог
Orb | Sorcery | Хрустальный шар
Elixir | Sorcery | Эликсир
Golem | Sorcery | Голем
Road | Streets | Дорога
City | Streets | Город
Skyscraper | Streets | Небоскрёб
Factory | Streets | Фабрика
Coin | Streets | Монета | consumable
Money | Streets | Деньги
Bank | Streets | Банк
Park | Streets | Парк
Sound | Music | Звук
Drum | Music | Барабан
Guitar | Music | Гитара
Song | Music | Песня
Bell | Music | Колокол
Piano | Music | Рояль
Radio | Music | Радио
Orchestra | Music | Оркестр
Garden | Plants | Сад
Beehive | Animals | Улей
Pie | Food | Пирог
Feast | Food | Пир
Constellation | Heavens | Созвездие
Galaxy | Heavens | Галактика
Fir | Holiday | Ёлка
Lantern | Holiday | Фонарик
Garland | Holiday | Гирлянда
Ornament | Holiday | Ёлочная игрушка
Gift | Holiday | Подарок
Christmas tree | Holiday | Новогодняя ёлка
Gunpowder | Holiday | Порох
Firecracker | Holiday | Петарда
Firework | Holiday | Фейерверк
Salute | Holiday | Салют
Sparkler | Holiday | Бенгальский огонь
"""

# ---------------------------------------------------------------- recipes
# "A + B = R1, R2" ; a result may carry one condition "R (mark argument)"; "$name=+1" cells after the
# results change a named counter. Conditions and counters are written only in the table (CSV) form.
RECIPES = """
Water + Fire = Steam
Water + Earth = Mud
Earth + Fire = Lava
Earth + Air = Dust
Fire + Air = Energy
Water + Water = Sea
Air + Air = Pressure
Dust + Fire = Ash, Spark
Steam + Air = Cloud
Cloud + Water = Rain
Air + Pressure = Wind
Cloud + Wind = Storm
Storm + Energy = Lightning
Cloud + Earth = Fog
Rain + Sun = Rainbow
Sun + Earth = Drought
Air + Cloud = Sky
Sky + Fire = Sun
Sky + Stone = Moon
Sky + Spark = Star
Sky + Moon = Night
Sun + Sky = Day
Star + Star = Space
Space + Stone = Meteor
Space + Night = Void
Star + Wind = Comet
Lava + Air = Stone
Earth + Earth = Mountain
Stone + Wind = Sand
Sand + Fire = Glass
Mud + Sand = Clay
Clay + Fire = Brick
Sea + Sun = Salt
Lava + Water = Obsidian, Steam
Stone + Pressure = Crystal
Mountain + Lava = Volcano
Mountain + Rain = River
Stone + Earth = Ore
Ore + Fire = Metal
Metal + Water = Rust
Metal + Lightning = Electricity
Metal + Metal = Wire
Metal + Sun = Gold
Metal + Electricity = Magnet
Mud + Lightning = Life
Stone + Life = Moss
Life + Earth = Seed
Seed + Rain = Sprout
Sprout + Earth = Grass
Sprout + Sun = Tree
Grass + Sun = Flower
Tree + Tree = Forest
Moss + Fog = Mushroom
Sprout + Sand = Cactus
Grass + Rain = Wheat
Tree + Flower = Fruit
Life + Sea = Plankton
Plankton + Sea = Fish
Life + Sand = Egg
Egg + Air = Bird
Egg + Sun = Lizard
Life + Mud = Worm
Flower + Life = Bee
Life + Forest = Beast
Lizard + Fire = Dragon
Beast + Wind = Horse
Beast + Grass = Sheep
Bird + Night = Owl
Wheat + Stone = Flour
Flour + Fire = Bread
Egg + Fire = Omelette
Fish + Fire = Soup
Bee + Flower = Honey
Fruit + Fire = Jam
Fruit + Mushroom = Wine
Wheat + Mushroom = Ale
Wine + Ale = Hangover
Metal + Stone = Tool
Tree + Tool = Wood
Wood + Water = Boat
Wood + Tool = Wheel
Wheel + Wood = Cart
Glass + Crystal = Lens
Glass + Sand = Hourglass
Hourglass + Sun = Time
Lens + Star = Telescope
Life + Clay = Human
Human + Wheat = Farmer
Human + Boat = Sailor
Human + Metal = Smith
Human + Energy = Wizard
Human + Bread = Baker
Human + Ore = Miner
Human + Telescope = Astronomer
Stone + Stone = Wall
Wall + Wood = House
House + House = Village
Wall + Wall = Tower
Tower + Tower = Castle
House + Wind = Mill
Wood + River = Bridge
Smith + House = Forge
Wind + Mountain = Cold
Water + Cold = Ice
Cloud + Cold = Snow
Snow + Air = Snowflake
Snow + Human = Snowman
Ice + Mountain = Glacier
Glacier + Sea = Iceberg
Cold + Cold = Frost
Snow + Wood = Sled
Ice + Snow = Igloo
Life + Ice = Penguin
Snow + Wind = Blizzard
Snow + Snow = Snowball
Ice + Sun = Water, Rainbow (-! Rainbow)
Snow + Fire = Water, Steam (-? Engine)
Metal + Wheel = Gear
Gear + Steam = Engine
Engine + Wheel = Car
Metal + Wood = Rail
Engine + Rail = Train
Engine + Sky = Airplane
Human + Gear = Robot
Energy + Metal = Battery
Glass + Electricity = Lamp
Wood + Pressure = Paper
Paper + Paper = Book
Human + Book = Scientist
Scientist + Glass = Laboratory
Energy + Energy = Atom, Lightning (-+ Storm)
Sand + Electricity = Chip
Chip + Electricity = Computer
Computer + Computer = Internet
Engine + Fire = Rocket
Rocket + Sky = Satellite
Time + Energy = Spell, $magic=+1
Spell + Water = Potion, $magic=+1
Spell + Wood = Wand, $magic=+1
Fog + Human = Ghost
Ash + Life = Phoenix
Spell + Rainbow = Unicorn, $magic=+2
Glass + Spell = Orb, $magic=+1
Potion + Time = Elixir
Stone + Spell = Golem, $magic=+1
Spell + Spell = Orb, Potion (-+ Wand), $magic=+1
Stone + Wheel = Road
House + Road = City
City + Sky = Skyscraper
House + Engine = Factory
Gold + Pressure = Coin, $coins=+1
Paper + Coin = Money, $coins=+3
House + Money = Bank, $coins=-4
Coin + Coin = Money, Bank (-+ House), $coins=+2
City + Tree = Park
Air + Wood = Sound
Wood + Sound = Drum
Wire + Wood = Guitar
Human + Sound = Song
Metal + Sound = Bell
Guitar + Drum = Piano
Sound + Electricity = Radio
Song + Piano = Orchestra
Flower + Flower = Garden
Bee + Tree = Beehive
Flour + Egg = Pie
Soup + Bread = Feast
Star + Telescope = Constellation
Space + Space = Galaxy
Tree + Snow = Fir
Lamp + Wire = Lantern
Lantern + Lantern = Garland
Glass + Fir = Ornament
Paper + Ornament = Gift
Fir + Garland = Christmas tree
Ash + Salt = Gunpowder
Gunpowder + Spark = Firecracker
Firecracker + Sky = Firework
Firework + Firework = Salute
Metal + Spark = Sparkler
Fire + Fire = Energy
Water + Air = Fog
Sea + Wind = Storm
Sea + Fire = Salt, Steam
Lava + Lava = Volcano
Stone + Fire = Lava
Sand + Water = Mud
Tree + Fire = Ash, Energy
Forest + Fire = Ash
Tree + Rain = Forest
Bird + Bird = Egg
Human + Stone = Tool
Cloud + Cloud = Sky
Night + Star = Constellation
Sun + Moon = Time
Glass + Water = Lens
Brick + Brick = Wall
Flour + Water = Dough
Dough + Fire = Bread
Beast + Human = Hunter
Human + Horse = Knight
Steam + Steam = Cloud
Lightning + Tree = Ash, Fire
Ice + Fire = Water
Snow + Sun = Water
Ice + Ice = Glacier
Computer + Engine = Robot
Paper + Fire = Ash
Wood + Fire = Ash
Song + Song = Orchestra
Sound + Sound = Song
Spark + Spark = Lightning
Sheep + Human = Farmer
"""

# Reactions of three results clear a row and a column of the match-three board; the world's table
# has none, so the arcade episode adds a few of its own.
MINIGAME_RECIPES = """
Storm + Sea = Rain, Wind, Lightning
Volcano + Sky = Ash, Lava, Lightning
Dragon + Castle = Fire, Knight, Gold
Lightning + Sea = Energy, Steam, Fish
Sun + Forest = Flower, Fruit, Bird
"""

BASE = ["Water", "Fire", "Earth", "Air"]

MAIN1 = [e for e in """
Water Fire Earth Air Steam Mud Lava Dust Energy Sea Pressure Ash Spark
Cloud Rain Wind Storm Lightning Fog Rainbow Drought
Sky Sun Moon Star Night Day Space Meteor Comet Void
Stone Mountain Sand Glass Clay Brick Salt Obsidian Crystal Volcano River
Ore Metal Rust Wire Gold Magnet Electricity
Life Moss Seed Sprout Grass Tree Flower Forest Mushroom Cactus Wheat Fruit
Plankton Fish Egg Bird Lizard Worm Bee Beast Dragon Horse Sheep Owl
Flour Bread Omelette Soup Honey Jam Wine Ale Hangover
Tool Wood Boat Wheel Cart Lens Hourglass Time Telescope
Human Farmer Sailor Smith Wizard Baker Miner Astronomer Hunter Knight Dough
Wall House Village Tower Castle Mill Bridge Forge
""".split()]

MAIN2_START = ["Water", "Fire", "Earth", "Air", "Metal", "Human", "Stone", "Life", "Energy", "Tree",
               "Glass", "Electricity", "Wood", "Time"]
MAIN2 = MAIN2_START + """
Steam Pressure Wind Mountain Cloud Sky Sun Rain Rainbow Sea Sand Fog Dust Ash Spark Storm Lightning
Tool Wheel Wall House Gold Wire
Cold Ice Snow Snowflake Snowman Glacier Iceberg Frost Sled Igloo Penguin Blizzard
Gear Engine Car Rail Train Airplane Robot Battery Lamp
Paper Book Scientist Laboratory Atom Chip Computer Internet Rocket Satellite
Spell Potion Wand Ghost Phoenix Unicorn Orb Elixir Golem
Road City Skyscraper Factory Coin Money Bank Park
Sound Drum Guitar Song Bell Piano Radio Orchestra
""".split()

QUEST1 = ["Water", "Earth", "Fire", "Air", "Life"] + """
Steam Mud Dust Lava Energy Stone Cloud Rain Sky Sun Seed Sprout Grass Tree Flower Fruit Bee Honey
Worm Moss Fog Mushroom Wheat Garden Beehive
""".split()
QUEST2 = ["Water", "Fire", "Earth", "Air", "Life", "Stone"] + """
Steam Mud Pressure Wind Sand Egg Omelette Seed Cloud Rain Sprout Grass Wheat Flour Bread Sea
Plankton Fish Soup Sky Sun Salt Pie Feast Dough
""".split()
QUEST3 = ["Fire", "Air", "Earth", "Water"] + """
Energy Lava Stone Dust Ash Spark Steam Cloud Sky Sun Moon Star Night Day Space Meteor Comet Void
Wind Pressure Sand Glass Crystal Lens Telescope Constellation Galaxy
""".split()
SNOW = ["Water", "Air", "Earth", "Fire", "Human", "Wood"] + """
Pressure Wind Mountain Cold Ice Steam Cloud Snow Snowflake Snowman Frost Glacier Sled Igloo
Blizzard Sea Iceberg Snowball
""".split()
XMAS = ["Tree", "Fire", "Water", "Air", "Earth", "Metal", "Glass"] + """
Pressure Wind Mountain Cold Ice Steam Cloud Snow Fir Dust Ash Spark Sky Star Energy Storm Lightning
Electricity Lamp Wire Lantern Garland Ornament Lava Stone Tool Wood Paper Gift
""".split() + ["Christmas tree"]
FIREWORK = ["Fire", "Earth", "Air", "Water", "Metal"] + """
Dust Ash Spark Energy Steam Cloud Sky Sun Sea Salt Gunpowder Firecracker Firework Salute Sparkler
Pressure Wind Mountain Cold Ice Snow Star
""".split()
PUZZLE = """Water Fire Earth Air Steam Mud Lava Dust Energy Pressure Wind Cloud Storm Sea Rain""".split()

# The puzzles, easiest first: the elements the puzzle holds (its reactions are the recipes among
# them), the start with its counts, the target, the title, the menu note and the win text (EN, RU).
# Every reaction uses its sources up, so the extra elements are traps: a wrong reaction can spend
# what the target needs. The minimum is the shortest way (found here, and by the solver's test).
PUZZLES = [
    dict(names=PUZZLE, start={"Water": 2, "Fire": 2, "Earth": 2, "Air": 5}, target="Storm",
         title=("The First Storm", "Первая буря"),
         note=("Wind and cloud make a storm", "Ветер и туча рождают бурю"),
         win=("Thunder rolls across the sky: you made a storm!", "По небу катится гром: вы создали бурю!")),
    dict(names="Water Fire Earth Air Lava Stone Pressure Wind Sand Glass Dust Mud Steam Energy Obsidian Ash Spark".split(),
         start={"Earth": 2, "Fire": 3, "Air": 4, "Water": 1}, target="Glass",
         title=("Glassblower", "Стеклодув"),
         note=("Stone, wind, sand, then fire", "Камень, ветер, песок и огонь"),
         win=("Clear as a morning sky: the glass is ready.", "Прозрачное, как утреннее небо: стекло готово.")),
    dict(names="Water Earth Stone Wind Lightning Mud Sand Clay Life Human Moss Seed Egg Worm Sea Mountain Ore Cold".split(),
         start={"Water": 2, "Earth": 2, "Stone": 1, "Wind": 1, "Lightning": 1}, target="Human",
         title=("Made of Clay", "Из глины"),
         note=("Life and clay, nothing wasted", "Жизнь и глина, ничего лишнего"),
         win=("The clay figure opens its eyes and smiles.", "Глиняная фигурка открывает глаза и улыбается.")),
    dict(names="Seed Rain Sun Ore Fire Stone Water Sprout Tree Metal Tool Wood Boat Gold Rust Lava Steam Rainbow Wheel Obsidian".split(),
         start={"Seed": 1, "Rain": 1, "Sun": 2, "Ore": 1, "Fire": 1, "Stone": 1, "Water": 1}, target="Boat",
         title=("Set Sail", "Поднять паруса"),
         note=("Grow a tree, forge a tool", "Вырастите дерево, выкуйте инструмент"),
         win=("The little boat floats: the sea is yours.", "Лодочка на плаву: море ждёт вас.")),
    dict(names="Life Earth Rain Stone Fire Water Seed Sprout Grass Wheat Flour Bread Dough Mud Moss Lava Steam Sea Mountain Ore Obsidian Worm".split(),
         start={"Life": 1, "Earth": 2, "Rain": 2, "Stone": 1, "Fire": 1, "Water": 1}, target="Bread",
         title=("Daily Bread", "Хлеб насущный"),
         note=("From a seed to a loaf", "От зерна до каравая"),
         win=("Warm bread from a single seed. Well done, baker!", "Тёплый хлеб из одного зёрнышка. Браво, пекарь!")),
    dict(names="Stone Wind Fire Sky Sand Glass Hourglass Sun Moon Time Lava Day Wall Volcano".split(),
         start={"Stone": 3, "Wind": 2, "Fire": 2, "Sky": 1}, target="Time",
         title=("Keeper of Time", "Хранитель времени"),
         note=("One sky only: choose well", "Небо только одно: выбирайте с умом"),
         win=("The sand begins to run: you have made time itself.", "Песок побежал: вы создали само время.")),
    dict(names="Sand Fire Water Sky Earth Air Glass Lens Dust Ash Spark Star Telescope Steam Energy Mud Sun Lava Fog Cloud Stone".split(),
         start={"Sand": 1, "Fire": 2, "Water": 1, "Sky": 1, "Earth": 1, "Air": 1}, target="Telescope",
         title=("Stargazer", "Звездочёт"),
         note=("A lens and a star, one of each", "Линза и звезда, по одной"),
         win=("Through the lens the stars come close.", "Сквозь линзу звёзды стали ближе.")),
    dict(names="Water Fire Earth Air Steam Cloud Rain Sky Sun Rainbow Fog Mud Sea Energy Pressure".split(),
         start={"Water": 3, "Fire": 3, "Air": 3, "Earth": 1}, target="Rainbow",
         title=("After the Rain", "После дождя"),
         note=("Rain needs a sun to shine", "Дождю нужно солнце"),
         win=("Seven colours over the hills: a rainbow!", "Семь цветов над холмами: радуга!")),
    dict(names="Water Fire Earth Air Mud Sea Pressure Wind Storm Energy Lightning Life Steam Cloud Spark Dust Ash".split(),
         start={"Water": 3, "Earth": 1, "Fire": 2, "Air": 4}, target="Life",
         title=("The Spark of Life", "Искра жизни"),
         note=("Lightning strikes the mud", "Молния бьёт в грязь"),
         win=("Something stirs in the mud: life has begun.", "В грязи что-то шевельнулось: зародилась жизнь.")),
    dict(names="Water Fire Earth Air Lava Stone Ore Metal Steam Cloud Sky Sun Gold Rust Mountain Sand Wind Pressure Tool".split(),
         start={"Water": 1, "Fire": 4, "Earth": 2, "Air": 4}, target="Gold",
         title=("Alchemist's Dream", "Мечта алхимика"),
         note=("Metal under the sun", "Металл под солнцем"),
         win=("It glitters and it is real: pure gold!", "Блестит, и это правда: чистое золото!")),
    dict(names="Water Earth Dust Fire Sky Sand Mud Ash Spark Lightning Life Egg Sun Lizard Dragon Phoenix Lava Steam Glass Worm Omelette Drought Day".split(),
         start={"Water": 1, "Earth": 1, "Dust": 2, "Fire": 4, "Sky": 1, "Sand": 1}, target="Dragon",
         title=("Here Be Dragons", "Земля драконов"),
         note=("An egg, the sun and fire", "Яйцо, солнце и огонь"),
         win=("A dragon hatches and breathes its first flame!", "Дракон вылупился и выдохнул первое пламя!")),
    dict(names="Water Fire Earth Air Steam Cloud Sky Lava Stone Moon Night Sun Day Rain Fog Dust".split(),
         start={"Water": 2, "Fire": 3, "Earth": 1, "Air": 5}, target="Night",
         title=("Good Night", "Спокойной ночи"),
         note=("Two skies and a moon", "Два неба и луна"),
         win=("The moon rises and the stars come out: night has fallen.", "Восходит луна, зажигаются звёзды: настала ночь.")),
]


# The puzzles menu of each aspect: (page width, top of the grid, whether the page is a screen of
# its own with a back button). The grid stands in the middle of the page, under its title.
PUZZLE_MENUS = {"1366x768": (976, 112, False), "1024x768": (1024, 132, True)}
# Where each aspect's promotion strip stands (x, y), below the grid.
PUZZLE_PROMO = {"1366x768": (183, 636), "1024x768": (202, 646)}
PUZZLE_TILE_H, PUZZLE_COLUMNS, PUZZLE_GAP_X, PUZZLE_GAP_Y = 84, 3, 22, 18
# The grid keeps this much of its page free at either side; its tiles share the rest, so each form's
# names and notes are laid out for its own page (the 4:3 page is the wider).
PUZZLE_MARGIN = 16


def puzzle_tile_width(page_width):
    return (page_width - 2 * PUZZLE_MARGIN - (PUZZLE_COLUMNS - 1) * PUZZLE_GAP_X) // PUZZLE_COLUMNS


def puzzles_menu_xml(width, top, own_screen, promo):
    """The puzzles: a tile each in a grid of three columns, ticked once solved, with a button to
    start it over that slides in on "show_reset". A page of the play menu answers as
    "cur_sublayout", a screen of its own as "cur_layout"."""
    handler = "cur_layout" if own_screen else "cur_sublayout"
    tile_w = puzzle_tile_width(width)
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Written by scripts/gen_content.py. The puzzles, easiest first: a tile each, ticked once",
           "     solved, with a button to start it over that slides in on \"show_reset\". -->", "",
           '<Layout name="PuzzlesMenu" play_list="menu">']
    if own_screen:
        out.append(f'  <Image name="sky" image="/menus/sky.png" x="0" y="0" width="{width}" height="768" z="0"/>')
        out.append('  <Button name="back" image="/menus/back.png" pressed="/menus/back_down.png" x="24" y="24" z="200">')
        out.append('    <Click cmd="add_message" param="PLAY_MENU"><Param value="puzzles"/></Click>')
        out.append('    <Click cmd="back"/>')
        out.append('  </Button>')
    out.append(f'  <Text name="title" font="title" x="0" y="40" width="{width}" height="50" text="PUZZLES_TITLE" '
               'color="FFFFF4D8" align="C" dxShadow="1" dyShadow="2" colorShadow="A0000000"/>')
    rows = (len(PUZZLES) + PUZZLE_COLUMNS - 1) // PUZZLE_COLUMNS
    grid_w = PUZZLE_COLUMNS * tile_w + (PUZZLE_COLUMNS - 1) * PUZZLE_GAP_X
    grid_h = rows * PUZZLE_TILE_H + (rows - 1) * PUZZLE_GAP_Y
    left = (width - grid_w) // 2
    out.append(f'  <Widget name="puzzles" x="{left}" y="{top}" width="{grid_w}" height="{grid_h}" z="10">')
    for i in range(len(PUZZLES)):
        game, n = puzzle_name(i), i + 1
        x = (i % PUZZLE_COLUMNS) * (tile_w + PUZZLE_GAP_X)
        y = (i // PUZZLE_COLUMNS) * (PUZZLE_TILE_H + PUZZLE_GAP_Y)
        out.append(f'    <Widget name="tile_{game}" x="{x}" y="{y}" width="{tile_w}" height="{PUZZLE_TILE_H}">')
        out.append(f'      <Properties><Property key="game">{game}</Property></Properties>')
        out.append(f'      <Button name="play" image="/menus/tile.png" pressed="/menus/tile_down.png" x="0" y="0" '
                   f'width="{tile_w}" height="{PUZZLE_TILE_H}">')
        out.append('        <State name="ready" image="/menus/tile_selected.png"/>')
        out.append(f'        <Click cmd="play_episode" param="{game}" handler="{handler}"/>')
        # A note of two lines ends above the tile's bottom border.
        out.append(f'        <Text name="label" font="default" x="18" y="6" width="{tile_w - 78}" height="30" '
                   f'text="GAME_PUZZLE_{n}" color="FFFFFFFF" align="NW" dxShadow="1" dyShadow="2" colorShadow="A0000000"/>')
        out.append(f'        <Text name="note" font="small" x="18" y="34" width="{tile_w - 78}" height="44" '
                   f'text="PUZZLE_NOTE_{n}" color="FFC8D2F8" align="NW"/>')
        out.append('      </Button>')
        out.append(f'      <Image name="ready" image="/menus/tick.png" x="{tile_w - 48}" y="22" visible="0"/>')
        out.append(f'      <Button name="reset_{game}" image="/menus/reset.png" pressed="/menus/reset_down.png" '
                   f'x="{tile_w - 60}" y="14" z="5">')
        out.append(f'        <Click cmd="reset" param="{game}" handler="{handler}"/>')
        out.append('      </Button>')
        out.append('    </Widget>')
    out.append('  </Widget>')
    bottom = top + grid_h
    out.append(f'  <Text name="hint" font="small" x="0" y="{bottom + 24}" width="{width}" height="24" text="PUZZLES_HINT" '
               'color="FFB0C4E8" align="C"/>')
    out.append(f'  <Button name="show_reset" image="/menus/tile.png" pressed="/menus/tile_down.png" x="{(width - 220) // 2}" '
               f'y="{bottom + 60}" width="220" height="56">')
    out.append(f'    <Click cmd="show_reset" handler="{handler}"/>')
    out.append('    <Text name="label" font="medium" x="0" y="14" width="220" height="28" text="MENUS_SHOW_RESET" '
               'color="FFFFFFFF" align="C"/>')
    out.append('  </Button>')
    out.append('  <!-- The start-over buttons of open puzzles slide in and out on "show_reset". -->')
    out.append('  <ResetBtnAnim name="reset_anim" handler="reset">')
    for i in range(len(PUZZLES)):
        game = puzzle_name(i)
        out.append(f'    <Victim name="reset_{game}" name_episode="{game}" offset_x="64" delayShow="0" delayHide="0" '
                   'duration="0.3"/>')
    out.append('  </ResetBtnAnim>')
    px, py = promo
    out.append('  <!-- A promotion of the service, hidden while none is ready: a strip below the grid, which fills')
    out.append('       the width. -->')
    out.append(f'  <EpisodePromoWidget name="episode_promo" promo_type="episodes_puzzles" x="{px}" y="{py}" width="620" '
               'height="116" z="150">')
    out.append('    <ImageScale9 name="frame" image="/menus/panel.png" x="0" y="0" width="620" height="116"/>')
    out.append('    <Image name="promo_image" x="8" y="8" width="160" height="100"/>')
    out.append('    <Text name="promo_header" font="medium" x="184" y="14" width="250" height="28" text="PROMO_TILE_HEADER" '
               'color="FFFFF4D8" align="NW"/>')
    out.append('    <Text name="promo_body" font="small" x="184" y="50" width="250" height="0" text="PROMO_TILE_BODY" '
               'color="FFC8D2F8" align="NW"/>')
    out.append('    <Button name="promo_button" image="/menus/tile.png" pressed="/menus/tile_down.png" x="442" y="32" '
               'width="170" height="52">')
    out.append('      <Text name="label" font="medium" x="0" y="12" width="170" height="28" text="PROMO_OPEN" '
               'color="FFFFFFFF" align="C"/>')
    out.append('    </Button>')
    out.append('  </EpisodePromoWidget>')
    out.append('</Layout>')
    return "\n".join(out) + "\n"


def puzzle_texts_xml(lang_index):
    lines = ["<Localization>", "\t<!-- Written by scripts/gen_content.py: the puzzles' titles, menu notes and win texts. -->"]
    for i, puzzle in enumerate(PUZZLES):
        n = i + 1
        lines.append(f'\t<String name="GAME_PUZZLE_{n}">{escape(puzzle["title"][lang_index])}</String>')
        lines.append(f'\t<String name="PUZZLE_NOTE_{n}">{escape(puzzle["note"][lang_index])}</String>')
        lines.append(f'\t<String name="PUZZLE_{n}_WIN">{escape(puzzle["win"][lang_index])}</String>')
    lines.append("</Localization>")
    return "\n".join(lines) + "\n"


def puzzle_name(index):
    return "puzzle_%d" % (index + 1)


def puzzle_relevant(reactions, target):
    """The reactions that can lead to the target: those with a result the target needs. The
    puzzle's search reads results without their conditions, so a conditional result is left out
    (a row without any other result with it)."""
    reactions = [dict(r, results=[(n, c) for n, c in r["results"] if c is None]) for r in reactions]
    reactions = [r for r in reactions if r["results"]]
    needed = {target}
    changed = True
    while changed:
        changed = False
        for r in reactions:
            if any(n in needed for n, _ in r["results"]):
                for s in (r["a"], r["b"]):
                    if s not in needed:
                        needed.add(s)
                        changed = True
    return [r for r in reactions if any(n in needed for n, _ in r["results"])]


def puzzle_shortest(game, start, reactions, target, limit=200000):
    """Reactions on the shortest way to the target, each using its sources up (a search over the
    counts held, as the game's own solver searches)."""
    def results(r, held):
        out = []
        for n, c in r["results"]:
            if c is None or (c[0] == "-+" and held.get(c[1], 0) > 0) or (c[0] == "--" and held.get(c[1], 0) == 0):
                out.append(n)
        return out
    first = tuple(sorted(start.items()))
    seen = {first}
    frontier = [first]
    depth = 0
    while frontier and len(seen) < limit:
        depth += 1
        following = []
        for state in frontier:
            held = dict(state)
            for r in reactions:
                a, b = r["a"], r["b"]
                if (a == b and held.get(a, 0) < 2) or held.get(a, 0) < 1 or held.get(b, 0) < 1:
                    continue
                after = dict(held)
                for s in (a, b):
                    after[s] -= 1
                    if after[s] == 0:
                        del after[s]
                for n in results(r, held):
                    after[n] = after.get(n, 0) + 1
                if target in after:
                    return depth
                key = tuple(sorted(after.items()))
                if key not in seen:
                    seen.add(key)
                    following.append(key)
        frontier = following
    sys.exit(f"{game}: the target {target} cannot be made")

# free text the screens may read; kept verbatim
JSONDATA = {"Dragon": '{"rare": true}', "Unicorn": '{"rare": true}', "Void": '{"minigame": "zozeride"}'}

QUEST_FLAGS = {
    "quest_1": {"Garden", "Beehive", "Honey"},
    "quest_2": {"Pie", "Feast", "Omelette"},
    "quest_3": {"Telescope", "Constellation", "Galaxy"},
    "snow": {"Snowman", "Igloo", "Snowball"},
    "xmastree": {"Christmas tree", "Gift"},
    "firework": {"Firework", "Salute"},
}


def parse_elements():
    table = {}
    for line in ELEMENTS.strip().splitlines():
        parts = [p.strip() for p in line.split("|")]
        name, group, ru = parts[0], parts[1], parts[2]
        flags = set(parts[3].split()) if len(parts) > 3 else set()
        if name in table:
            sys.exit(f"element {name} defined twice")
        if group not in GROUPS:
            sys.exit(f"element {name}: unknown group {group}")
        if name in GROUPS:
            sys.exit(f"element {name} has the name of a group; their texts share one key table")
        table[name] = {"group": group, "ru": ru, "flags": flags}
    return table


def parse_recipes(elements, text=None, seen=None):
    recipes = []
    seen = {} if seen is None else seen
    for line in (RECIPES if text is None else text).strip().splitlines():
        left, right = line.split("=", 1)
        a, b = [s.strip() for s in left.split("+")]
        results, changes = [], []
        for cell in [c.strip() for c in right.split(",")]:
            if cell.startswith("$"):
                name, value = cell[1:].split("=", 1)
                changes.append((name, value[0], value[1:]))
                continue
            cond = None
            if "(" in cell:
                head, tail = cell.split("(", 1)
                mark, arg = tail.rstrip(")").split(" ", 1)
                cond = (mark, arg)
                cell = head.strip()
            results.append((cell, cond))
        for n in [a, b] + [r for r, _ in results] + [c[1] for _, c in results if c]:
            if n not in elements:
                sys.exit(f"recipe '{line}': unknown element {n}")
        key = tuple(sorted([a, b]))
        if key in seen:
            sys.exit(f"recipe '{line}': the pair already gives {seen[key]}")
        seen[key] = line
        recipes.append({"a": a, "b": b, "results": results, "changes": changes})
    return recipes


def episode_reactions(names, recipes):
    held = set(names)
    out = []
    for r in recipes:
        if r["a"] in held and r["b"] in held:
            results = [(n, c) for n, c in r["results"] if n in held and (c is None or c[1] in held)]
            if results:
                out.append({"a": r["a"], "b": r["b"], "results": results, "changes": r["changes"]})
    return out


def check_reachable(game, names, start, reactions):
    """Every element must be makeable; a result with a condition counts only when its condition
    can hold for a player who makes elements in the right order ("-+"/"-?" need the argument)."""
    opened = set(start)
    changed = True
    while changed:
        changed = False
        for r in reactions:
            if r["a"] in opened and r["b"] in opened:
                for n, c in r["results"]:
                    if n in opened:
                        continue
                    if c is not None and (c[0] not in ("-+", "-?") or c[1] not in opened):
                        continue
                    opened.add(n)
                    changed = True
    missing = [n for n in names if n not in opened]
    if missing:
        sys.exit(f"{game}: cannot be made from the start elements: {', '.join(missing)}")


def flag_attrs(name, info, quest):
    attrs = [("group", info["group"])]
    if name in BASE:
        attrs.append(("tags", "base"))
    if name in JSONDATA:
        attrs.append(("jsondata", JSONDATA[name]))
    f = info["flags"]
    if "adult" in f:
        attrs.append(("adult", "true"))
    if "consumable" in f:
        attrs.append(("consumable", "yes"))
    if "remember" in f:
        attrs.append(("remember", "yes"))
    if "optional" in f:
        attrs.append(("requiredForWin", "false"))
    if quest:
        attrs.append(("quest", "1"))
    return attrs


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def elements_xml(names, elements, quests):
    lines = ["<Elements>"]
    for n in names:
        attrs = "".join(f" {k}={quoteattr(v)}" for k, v in flag_attrs(n, elements[n], n in quests))
        lines.append(f"\t<Element{attrs}>{escape(n)}</Element>")
    lines.append("</Elements>")
    return "\n".join(lines) + "\n"


def reactions_xml(reactions):
    lines = ["<Reactions>"]
    for r in reactions:
        cells = [("e0", r["a"]), ("e1", r["b"])] + [(f"r{i}", n) for i, (n, _) in enumerate(r["results"])]
        lines.append("\t<Reaction" + "".join(f" {k}={quoteattr(v)}" for k, v in cells) + "/>")
    lines.append("</Reactions>")
    return "\n".join(lines) + "\n"


def csv_cell(text):
    if any(c in text for c in ',"\n') or text != text.strip():
        return '"' + text.replace('"', '""') + '"'
    return text


def reactions_csv(reactions):
    rows = []
    for r in reactions:
        cells = [r["a"], r["b"]]
        for n, c in r["results"]:
            cells.append(n if c is None else f"{n}({c[0]} {c[1]})")
        for name, op, value in r["changes"]:
            cells.append(f"${name}={op}{value}")
        rows.append(",".join(csv_cell(c) for c in cells))
    return "\n".join(rows) + "\n"


def episode_xml(game, ep):
    out = [f'<Episode version="{ep.get("version", 1)}"' + (f' spec_total="{ep["spec_total"]}"' if "spec_total" in ep else "") + ">"]
    out.append(f"\t<GameType>{ep['type']}</GameType>")
    out.append(f"\t<Layout>{ep['layout']}</Layout>")
    out.append(f"\t<Save>{game}_save.xml</Save>")
    out.append(f"\t<Elements>{ep['elements_file']}</Elements>")
    rtype = ' type="csv"' if ep["reactions_file"].endswith(".csv") else ""
    out.append(f"\t<Reactions{rtype}>{ep['reactions_file']}</Reactions>")
    out.append("\t<Start>")
    for n in ep["start"]:
        count = ep.get("counts", {}).get(n)
        c = f' count="{count}"' if count else ""
        out.append(f"\t\t<Element{c}>{escape(n)}</Element>")
    out.append("\t</Start>")
    if ep.get("reset"):
        out.append("\t<Reset>")
        for n in ep["reset"]:
            out.append(f"\t\t<Element>{escape(n)}</Element>")
        out.append("\t</Reset>")
    if ep.get("artifacts"):
        out.append("\t<NeedArtifacts>")
        for a in ep["artifacts"]:
            out.append(f"\t\t<Artifact>{a}</Artifact>")
        out.append("\t</NeedArtifacts>")
    if ep.get("params"):
        out.append("\t<Parameters>")
        for k, v in ep["params"]:
            out.append(f'\t\t<Param name="{k}">{escape(v)}</Param>')
        out.append("\t</Parameters>")
    out.append("\t<Actions>")
    for cond in ep.get("actions", []):
        out.append("\t\t" + cond)
    out.append("\t</Actions>")
    out.append("\t<Properties>")
    for k, v in ep.get("props", []):
        out.append(f'\t\t<Property key="{k}">{escape(v)}</Property>')
    out.append("\t</Properties>")
    out.append("</Episode>")
    return "\n".join(out) + "\n"


# A quest's end: marked complete and done, then the quests menu.
QUEST_DONE = ('<Action cmd="complete"/><Action cmd="set_status" param="QUEST_STATUS_DONE"/>'
              '<Action cmd="finish" param="QuestsMenu"/>')


def initial(commands):
    acts = "".join(f'<Action cmd="{c}"' + (f' param="{p}"' if p else "") + "/>" for c, p in commands)
    return f'<Condition class="initial" id="start">{acts}</Condition>'


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    elements = parse_elements()
    seen = {}
    recipes = parse_recipes(elements, seen=seen)
    # the arcade games' own: pairs the world's table leaves free, so no other episode changes
    arcade_recipes = recipes + parse_recipes(elements, MINIGAME_RECIPES, seen)

    minigames = []
    for n in MAIN1 + MAIN2:
        if n not in minigames:
            minigames.append(n)

    episodes = {
        "main_game_1": dict(names=MAIN1, start=BASE, type="main", layout="Groups", version=2,
                            files=("elements.xml", "reactions.xml"),
                            actions=[initial([("set_status", "playing")]),
                                     '<Condition class="progress_percents" id="open_quests" percents="25" game="main_game_1">'
                                     '<Action cmd="unlock" param="quest_1"/></Condition>',
                                     # half way through, the second quest is advertised while it is still
                                     # locked (its box offers it for mana; nothing once it is open)
                                     '<Condition class="progress_percents" id="promote_quest_2" percents="50" game="main_game_1">'
                                     '<Action cmd="promo_dialog" param="quest_2"/></Condition>',
                                     # the first episode's tutorials (src/progress/TutorialCondition.h)
                                     '<Condition class="tutorial_create_lava" id="tutorial" first_group="Elements" '
                                     'second_group="Elements"/>',
                                     '<Condition class="tutorial_show_hint" id="tutorial_hint"/>',
                                     '<Condition class="tutorial_show_search" id="tutorial_search"/>',
                                     '<Condition class="tutorial_hint_dialog" id="tutorial_hint_dialog"/>',
                                     # the first episode done opens the second and the two winter quests
                                     # (Snowfall's end opens Fireworks)
                                     '<Condition class="all_elements" id="check_finish">'
                                     '<Action cmd="unlock" param="main_game_2"/><Action cmd="unlock" param="snow"/>'
                                     '<Action cmd="unlock" param="xmastree"/><Action cmd="complete"/>'
                                     '<Action cmd="next_episode" param="main_game_2"/></Condition>'],
                            params=[("hint_price", "5"), ("light_cost", "1")],
                            props=[("gameName", "GAME_MAIN_1"), ("openGraphId", "zibblesky:main_game_1"), ("firstShowPlanet", "1")]),
        "main_game_2": dict(names=MAIN2, start=MAIN2_START, type="main", layout="Groups",
                            files=("elements.xml", "reactions.csv"),
                            reset=["Water", "Fire", "Earth", "Air"],
                            actions=[initial([("open_element", "Time")]),
                                     # every road to Bank passes 3 coins (Coin +1, then Money +3 or +2), so the puzzle always unlocks
                                     '<Condition class="check_rection_property" id="coins_saved" property="coins" '
                                     'conditionOperator="&gt;=" value="3"><Action cmd="unlock" param="puzzle_1"/></Condition>',
                                     '<Condition class="all_elements" id="check_finish"><Action cmd="complete"/>'
                                     '<Action cmd="finish"/></Condition>'],
                            props=[("gameName", "GAME_MAIN_2"), ("openGraphId", "zibblesky:main_game_2"), ("unlockNotificationMsg", "UNLOCK_MAIN_2"),
                                   ("unlockNotificationIcon", "/menus/planet_play.png")]),
        "quest_1": dict(names=QUEST1, start=QUEST1[:5], type="quest", layout="Groups",
                        files=("elements.xml", "reactions.xml"),
                        actions=[initial([("show_teaser", "quest_1"), ("teaser_shown", None)]),
                                 '<Condition class="quest_elements" id="check_finish"><Action cmd="unlock" param="quest_2"/>'
                                 + QUEST_DONE + '</Condition>'],
                        props=[("gameName", "GAME_QUEST_1"), ("openGraphId", "zibblesky:quest_1"), ("allowWasteLightLeft", "1")]),
        "quest_2": dict(names=QUEST2, start=QUEST2[:6], type="quest", layout="Groups",
                        files=("elements.xml", "reactions.csv"),
                        actions=[initial([("show_teaser", "quest_2"), ("teaser_shown", None)]),
                                 '<Condition class="quest_elements" id="check_finish"><Action cmd="unlock" param="quest_3"/>'
                                 + QUEST_DONE + '</Condition>'],
                        props=[("gameName", "GAME_QUEST_2"), ("openGraphId", "zibblesky:quest_2"),
                               ("unlock_params", '{"game": "quest_2", "sellMode": ["paid", "f2p"], "unlockMsg": "QUEST_2_LOCKED", '
                                                 '"unlock_gamename": "GAME_QUEST_2", "promoMsg": "QUEST_2_PROMO"}')]),
        "quest_3": dict(names=QUEST3, start=QUEST3[:4], type="quest", layout="Groups",
                        files=("elements.xml", "reactions.xml"),
                        artifacts=["steam_whistle", "tide_amulet", "star_map"],
                        actions=[initial([("show_teaser", "quest_3"), ("teaser_shown", None)]),
                                 '<Condition class="quest_elements" id="check_finish">' + QUEST_DONE + '</Condition>'],
                        props=[("gameName", "GAME_QUEST_3"), ("openGraphId", "zibblesky:quest_3"),
                               ("unlock_params", '{"game": "quest_3", "sellMode": ["paid", "f2p"], "unlockMsg": "QUEST_3_LOCKED", '
                                                 '"unlock_gamename": "GAME_QUEST_3", "promoMsg": "QUEST_3_PROMO"}')]),
        "snow": dict(names=SNOW, start=SNOW[:6], type="quest", layout="Groups",
                     files=("elements.xml", "reactions.csv"),
                     actions=[initial([("set_reaction_background", "backgrounds/snow.png")]),
                              '<Condition class="quest_elements" id="check_finish"><Action cmd="unlock" param="firework"/>'
                              '<Action cmd="finish"/></Condition>'],
                     props=[("gameName", "GAME_SNOW"), ("openGraphId", "zibblesky:snow")]),
        "xmastree": dict(names=XMAS, start=XMAS[:7], type="quest", layout="Groups",
                         files=("elements.xml", "reactions.xml"),
                         actions=[initial([("set_reaction_background", "backgrounds/xmastree.png")]),
                                  '<Condition class="quest_elements" id="check_finish"><Action cmd="finish"/></Condition>'],
                         props=[("gameName", "GAME_XMASTREE"), ("openGraphId", "zibblesky:xmastree")]),
        "firework": dict(names=FIREWORK, start=FIREWORK[:5], type="quest", layout="Groups",
                         files=("elements.xml", "reactions.csv"),
                         actions=[initial([("set_reaction_background", "backgrounds/firework.png")]),
                                  '<Condition class="quest_elements" id="check_finish"><Action cmd="finish"/></Condition>'],
                         props=[("gameName", "GAME_FIREWORK"), ("openGraphId", "zibblesky:firework")]),
        "vuvurized": dict(names=minigames, start=BASE, type="minigame", layout="VuvurIzed",
                          files=("../minigames/elements.xml", "../minigames/reactions.xml"),
                          props=[("gameName", "GAME_VUVURIZED"),
                                 ("unlock_params", '{"game": "vuvurized", "sellMode": ["paid", "f2p"], "unlockMsg": "MINIGAME_LOCKED", '
                                                   '"unlock_gamename": "GAME_VUVURIZED"}')]),
        "zozeride": dict(names=minigames, start=BASE, type="minigame", layout="Zozeride",
                         files=("../minigames/elements.xml", "../minigames/reactions.xml"),
                         props=[("gameName", "GAME_ZOZERIDE"),
                                 ("unlock_params", '{"game": "zozeride", "sellMode": ["paid", "f2p"], "unlockMsg": "MINIGAME_LOCKED", '
                                                   '"unlock_gamename": "GAME_ZOZERIDE"}')]),
    }

    for index, puzzle in enumerate(PUZZLES):
        game = puzzle_name(index)
        n = index + 1
        episodes[game] = dict(names=puzzle["names"], start=list(puzzle["start"]), type="puzzle", layout="PuzzleLayout",
                              counts=puzzle["start"], puzzle=puzzle,
                              files=("elements.xml", "reactions.xml" if n == 1 else "reactions.csv"),
                              props=[("gameName", f"GAME_PUZZLE_{n}"), ("openGraphId", f"zibblesky:{game}"),
                                     ("targetElement", puzzle["target"]), ("minimumReactions", None),
                                     ("filteredReactions", "filtered.csv"), ("winMsg", f"PUZZLE_{n}_WIN"),
                                     ("winIcon", "icons/" + puzzle["target"].lower() + ".png")])

    written_shared = set()
    for game, ep in episodes.items():
        names = ep["names"]
        if len(set(names)) != len(names):
            sys.exit(f"{game}: an element is listed twice")
        for n in names:
            if n not in elements:
                sys.exit(f"{game}: unknown element {n}")
        reactions = episode_reactions(names, arcade_recipes if ep["type"] == "minigame" else recipes)
        check_reachable(game, names, ep["start"], reactions)
        folder = os.path.join(root, "episodes", game)
        ep["elements_file"], ep["reactions_file"] = ep["files"]
        efile = os.path.normpath(os.path.join(folder, ep["elements_file"]))
        rfile = os.path.normpath(os.path.join(folder, ep["reactions_file"]))
        if efile not in written_shared:
            write(efile, elements_xml(names, elements, QUEST_FLAGS.get(game, set())))
            written_shared.add(efile)
        if rfile not in written_shared:
            write(rfile, reactions_csv(reactions) if rfile.endswith(".csv") else reactions_xml(reactions))
            written_shared.add(rfile)
        if "puzzle" in ep:
            target = ep["puzzle"]["target"]
            relevant = puzzle_relevant(reactions, target)
            write(os.path.join(folder, "filtered.csv"), reactions_csv(relevant))
            shortest = puzzle_shortest(game, ep["counts"], relevant, target)
            ep["props"] = [(k, str(shortest) if k == "minimumReactions" else v) for k, v in ep["props"]]
        write(os.path.join(folder, "episode.xml"), episode_xml(game, ep))

    total_main = {n for n in MAIN1 + MAIN2}
    groups_main = {elements[n]["group"] for n in total_main}
    if len(total_main) < 150 or len(groups_main) < 12:
        sys.exit(f"main package: {len(total_main)} elements in {len(groups_main)} groups")

    game_list = """<Game>
\t<Package name="main_game_1" file="episodes/main_game_1/episode.xml" next="main_game_2" unlocked="1" reset="next" main="1"/>
\t<Package name="main_game_2" file="episodes/main_game_2/episode.xml" inherit_progress="main_game_1" unlocked_if="$config.unlock_all_episodes == 1"/>
\t<Package name="quest_1" file="episodes/quest_1/episode.xml" next="quest_2" unlocked_if="$config.unlock_all_episodes == 1"/>
\t<Package name="quest_2" file="episodes/quest_2/episode.xml" next="quest_3"/>
\t<Package name="quest_3" file="episodes/quest_3/episode.xml" canopened="0"/>
\t<Package name="snow" file="episodes/snow/episode.xml" next="xmastree"/>
\t<Package name="xmastree" file="episodes/xmastree/episode.xml"/>
\t<Package name="firework" file="episodes/firework/episode.xml" canopened="0"/>
""" + "".join(f'\t<Package name="{puzzle_name(i)}" file="episodes/{puzzle_name(i)}/episode.xml" '
                  'create_if="$device.getDeviceType != phone"/>\n' for i in range(len(PUZZLES))) + """\t<Package name="vuvurized" file="episodes/vuvurized/episode.xml" unlocked_if="$device.getGameType != f2p | $config.minigames_unlocked == 1"/>
\t<Package name="zozeride" file="episodes/zozeride/episode.xml" unlocked_if="( $device.getGameType == paid * $device.hasInApp == false ) | $config.minigames_unlocked == 1"/>
</Game>
"""
    write(os.path.join(root, "zibble_sky.xml"), game_list)

    used = set()
    for ep in episodes.values():
        used.update(ep["names"])
    unused = [n for n in elements if n not in used]
    if unused:
        sys.exit(f"elements in no episode: {', '.join(unused)}")
    used_groups = {elements[n]["group"] for n in used}

    for folder, (width, top, own_screen) in PUZZLE_MENUS.items():
        menu = puzzles_menu_xml(width, top, own_screen, PUZZLE_PROMO[folder])
        write(os.path.join(root, "aspect", folder, "menus", "puzzles_menu.xml"), menu)

    for lang, idx in (("EN", 0), ("RU", 1)):
        write(os.path.join(root, "localization", lang, "puzzles.xml"), puzzle_texts_xml(idx))
        lines = ["<Localization>"]
        for n in sorted(elements):
            text = n if idx == 0 else elements[n]["ru"]
            lines.append(f"\t<String name={quoteattr(n)}>{escape(text)}</String>")
        lines.append("</Localization>")
        write(os.path.join(root, "localization", lang, "element_names.xml"), "\n".join(lines) + "\n")
        lines = ["<Localization>"]
        for g in sorted(used_groups):
            lines.append(f"\t<String name={quoteattr(g)}>{escape(GROUPS[g][idx])}</String>")
        lines.append("</Localization>")
        write(os.path.join(root, "localization", lang, "group_names.xml"), "\n".join(lines) + "\n")

    print(f"{len(elements)} elements, {len(recipes)} recipes, {len(episodes)} episodes; "
          f"main package {len(total_main)} elements in {len(groups_main)} groups")


if __name__ == "__main__":
    main()
