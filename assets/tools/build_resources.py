"""Builds the whole resource tree: generates every file into a staging folder, then writes the
repositories into the Resources folder (password-protected ones as ZIP archives named exactly like
the repository, the others as folders).

Usage: build_resources.py <assets folder> <Resources folder> <work folder> [options]
  --language CODE           the language the game shows (a key of LANGUAGE_COLUMNS; en when not given)
  --tree CODE=FOLDER        also writes the whole tree in that language into FOLDER/Resources, and
                            beside it icons.tsv, where the button pictures hold their icons (the
                            tests run the game in each language); may be given more than once
"""
import argparse
import os
import re
import shutil
import sys
from concurrent.futures import ThreadPoolExecutor

from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as C  # noqa: E402
import gen_fonts  # noqa: E402
import gen_gui  # noqa: E402
import gen_levels  # noqa: E402
import gen_screens  # noqa: E402
import gen_sounds  # noqa: E402
import gen_strings  # noqa: E402
import gen_tiles  # noqa: E402
import pack  # noqa: E402

LANGUAGE_FOLDER = "en"  # the value of game.xml's lang
# The column of strings.xml that holds each language: the value of consts.xml's lang.
LANGUAGE_COLUMNS = {"en": 2, "ru": 3}

# Repositories the game registers with a password: written as encrypted ZIP archives.
PASSWORDS = {
    "XML/config": "k3-wQZ571-902tanfe86pol2",
    "XML/levels": "tanUEP47Hs518pxK27b-83Lqmf40726r",
    "data/tiles": "QWe3816&kdsRT#%)pxz274MKL593gqqTRA_-",
    "data/trophies": "rooa%%725tbx61947kPLqbvcyXGU+--3+8_-hzz512vk86431927613MRTTLpzqa",
    "data/trophies": "rooa%%725tbx61947kPLqbvcyXGU+--3+8_-hzz512vk86431927613MRTTLpzqa",
    "data/btns": "qwlrtpzxv$%)(hkkqa318kk7mPLEOrt482XXq605",
    "data/particles": "947",
    "data/audio": "vopps271-qzxxnbb8222qQTYUptkwqQWERm618",
    "data/localization/" + LANGUAGE_FOLDER: "PebbleFromOrchid",
}
# Repositories registered first without a password: plain folders.
FOLDERS = ["data/fonts", "data/surfaces", "data/editor", "data/buttons", "data/surfaces/options", "data/buttons/labels"]
# Files of the main repository (directly in Resources).
MAIN_FILES = ["game.xml", "spl1.jpg", "spl2.jpg", "store_settings.xml", "title_screen_logo.xml"]


def _copy(src, dst):
    C.ensure_dir(os.path.dirname(dst))
    shutil.copyfile(src, dst)


def particle_textures(stage):
    folder = os.path.join(stage, "data/particles")

    def petal(img, f):
        d = ImageDraw.Draw(img)
        d.ellipse((6 * f, 2 * f, 26 * f, 30 * f), fill=(255, 255, 255, 255))
        d.polygon([(16 * f, 0), (12 * f, 6 * f), (20 * f, 6 * f)], fill=(0, 0, 0, 0))
    C.save_png(C.supersample((32, 32), 4, petal), os.path.join(folder, "petal.png"))
    spark = Image.new("L", (32, 32), 0)
    ImageDraw.Draw(spark).ellipse((10, 10, 22, 22), fill=255)
    spark = spark.filter(ImageFilter.GaussianBlur(4))
    img = Image.new("RGBA", (32, 32), (255, 255, 255, 0))
    img.putalpha(spark.point(lambda v: min(255, v * 2)))
    C.save_png(img, os.path.join(folder, "spark.png"))


def stage_all(assets, stage, work):
    xml = os.path.join(assets, "xml")
    for name in ("consts.xml", "fx_params.xml", "balance.xml", "tiles.xml", "default_player.xml"):
        _copy(os.path.join(xml, name), os.path.join(stage, "XML/config", name))
    _copy(os.path.join(xml, "music.xml"), os.path.join(stage, "data/audio/music.xml"))
    for name in ("store_settings.xml", "title_screen_logo.xml"):
        _copy(os.path.join(xml, name), os.path.join(stage, "main", name))
    _copy(os.path.join(xml, "trophies.xml"), os.path.join(stage, "data/trophies/trophies.xml"))
    for name in sorted(os.listdir(os.path.join(xml, "particles"))):
        _copy(os.path.join(xml, "particles", name), os.path.join(stage, "data/particles", name))
    _copy(os.path.join(xml, "game.xml"), os.path.join(stage, "main/game.xml"))
    strings = os.path.join(assets, "text/strings.tsv")
    # The sound job runs oggenc in parallel threads; the pictures are drawn meanwhile.
    with ThreadPoolExecutor(max_workers=2) as pool:
        sounds = pool.submit(gen_sounds.generate, stage, os.path.join(work, "wav"))
        gen_strings.generate(stage, strings, LANGUAGE_FOLDER)
        gen_fonts.generate(stage, strings)
        gen_tiles.generate(stage)
        gen_gui.generate(stage)
        particle_textures(stage)
        gen_levels.generate(stage)
        icons = gen_screens.generate(stage)
        sounds.result()
    return icons


def _remove_earlier_output(resources, manifest):
    """Removes what the previous build wrote, and only that: files put into Resources by hand
    (a developer's cheating.txt) stay."""
    if not os.path.exists(manifest):
        return
    with open(manifest, encoding="utf-8") as src:
        for line in src:
            path = os.path.join(resources, line.rstrip("\n"))
            if os.path.isfile(path):
                os.remove(path)


def write_tree(stage, resources, manifest):
    _remove_earlier_output(resources, manifest)
    written = []

    def put(src, relative):
        _copy(src, os.path.join(resources, relative))
        written.append(relative)

    for name in MAIN_FILES:
        put(os.path.join(stage, "main", name), name)
    for repo in FOLDERS:
        src = os.path.join(stage, repo)
        for name in sorted(os.listdir(src)):
            if os.path.isfile(os.path.join(src, name)):  # subfolders are repositories of their own
                put(os.path.join(src, name), repo + "/" + name)
    for repo, password in PASSWORDS.items():
        src = os.path.join(stage, repo)
        if not os.path.isdir(src) or not os.listdir(src):
            continue  # nothing of this repository is made yet
        archive = os.path.join(resources, repo)
        C.ensure_dir(os.path.dirname(archive))
        pack.pack(src, archive, password)
        written.append(repo)
    C.write_text(manifest, "".join(path + "\n" for path in written))


def set_language(stage, language):
    """Writes the language's column into the staged consts.xml; the rest of the file stays as it is."""
    path = os.path.join(stage, "XML/config/consts.xml")
    with open(path, encoding="utf-8") as src:
        text = src.read()
    text, count = re.subn(r'(\slang=")[^"]*(")', r"\g<1>%d\g<2>" % LANGUAGE_COLUMNS[language], text, count=1)
    if count != 1:
        sys.exit("build_resources.py: consts.xml has no lang attribute")
    C.write_text(path, text)


def language_code(text):
    if text not in LANGUAGE_COLUMNS:
        raise argparse.ArgumentTypeError(
            "unknown language %r (known: %s)" % (text, ", ".join(sorted(LANGUAGE_COLUMNS))))
    return text


def tree_request(text):
    code, sep, folder = text.partition("=")
    if not sep or not folder:
        raise argparse.ArgumentTypeError("expected CODE=FOLDER, got %r" % text)
    return language_code(code), folder


def main():
    parser = argparse.ArgumentParser(description="Builds the game's resource tree.")
    parser.add_argument("assets")
    parser.add_argument("resources")
    parser.add_argument("work")
    parser.add_argument("--language", type=language_code, default="en")
    parser.add_argument("--tree", type=tree_request, action="append", default=[])
    args = parser.parse_args()
    stage = os.path.join(args.work, "stage")
    if os.path.isdir(stage):
        shutil.rmtree(stage)
    icons = stage_all(args.assets, stage, args.work)
    for index, (language, folder) in enumerate(args.tree):
        gen_screens.write_icons(icons, os.path.join(folder, "icons.tsv"))
        set_language(stage, language)
        write_tree(stage, os.path.join(folder, "Resources"),
                   os.path.join(args.work, "manifest-%d-%s.txt" % (index, language)))
    set_language(stage, args.language)
    write_tree(stage, args.resources, os.path.join(args.work, "manifest.txt"))


if __name__ == "__main__":
    main()
