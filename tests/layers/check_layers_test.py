"""Runs scripts/check-layers on the real engine and game and on small made-up trees."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv[1] if len(sys.argv) > 1 else "scripts/check-layers"
ENGINE = sys.argv[2] if len(sys.argv) > 2 else "engine"
BUILT_ENGINE = sys.argv[3] if len(sys.argv) > 3 else None  # the build folder's engine/, with the libraries
GAME = sys.argv[4] if len(sys.argv) > 4 else "game"
LAYERS = "core,platform,render,resources,sound,gui,scene,service"
GAME_LAYERS = "data,board,screens,program"


def run_checker(root, *extra):
    return subprocess.run([sys.executable, CHECKER, "--root", str(root), "--layers", LAYERS, *extra],
                          capture_output=True, text=True)


def run_game_checker(root, *extra):
    return subprocess.run([sys.executable, CHECKER, "--root", str(root), "--layers", GAME_LAYERS,
                           "--sees", "engine", *extra], capture_output=True, text=True)


class MADE_UP_ENGINE(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name) / "engine"
        for layer in LAYERS.split(","):
            (self.root / layer).mkdir(parents=True)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        (self.root / path).parent.mkdir(parents=True, exist_ok=True)
        (self.root / path).write_text(text)

    def test_an_include_of_a_higher_folder_fails_with_its_place(self):
        self.write("core/kc_timer.cpp", '#include "engine/core/kc_timer.h"\n\n#include "engine/platform/kc_platform.h"\n')
        stamp = self.root / "stamp"
        result = run_checker(self.root, "--folder", "core", "--stamp", str(stamp))
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("kc_timer.cpp:3:", result.stderr)
        self.assertIn("core/ may not include platform/kc_platform.h", result.stderr)
        self.assertFalse(stamp.exists(), "a failed check leaves no stamp, so the build stops")

    def test_every_way_of_spelling_an_include_is_caught(self):
        self.write("render/a.h", '  #  include <engine/gui/kc_gui_object.h>\n')
        self.write("render/b.cpp", '#include "../sound/kc_sound.h"\n')
        self.write("render/deeper/c.cpp", '#include "engine/service/kc_game.h"\n')
        self.write("render/d.cpp", '#include "engine/game/anything.h"\n')
        result = run_checker(self.root, "--folder", "render")
        self.assertEqual(result.returncode, 1)
        for expected in ("a.h:1:", "b.cpp:1:", "c.cpp:1:", "d.cpp:1:", "game/ is not an engine layer"):
            self.assertIn(expected, result.stderr)

    def test_includes_of_the_own_and_lower_folders_pass(self):
        self.write("sound/kc_sound.cpp", "\n".join([
            '#include "engine/sound/kc_sound.h"', '#include "engine/resources/ks_resource.h"',
            '#include "engine/render/kc_texture.h"', '#include "engine/platform/kc_platform.h"',
            '#include "engine/core/kc_lock.h"', "#include <AL/al.h>", '// #include "engine/gui/x.h" is a comment']))
        self.write("service/main/kc_main.cpp", '#include "engine/scene/kc_base.h"\n#include "engine/gui/x.h"\n')
        stamp = self.root / "stamp"
        result = run_checker(self.root, "--stamp", str(stamp))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(stamp.exists())

    def test_a_folder_that_is_no_layer_is_refused(self):
        result = run_checker(self.root, "--folder", "widgets")
        self.assertEqual(result.returncode, 2)
        self.assertIn("widgets is not one of the engine's layers", result.stderr)


    def test_an_include_of_the_game_fails(self):
        (self.root.parent / "game" / "data").mkdir(parents=True)
        self.write("scene/kc_base.cpp", '#include "game/data/game_globals.h"\n')
        result = run_checker(self.root, "--folder", "scene")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("kc_base.cpp:1:", result.stderr)
        self.assertIn("game/data/ is not below engine/", result.stderr)


class MADE_UP_GAME(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name) / "game"
        for layer in GAME_LAYERS.split(","):
            (self.root / layer).mkdir(parents=True)
        for layer in LAYERS.split(","):
            (self.root.parent / "engine" / layer).mkdir(parents=True)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        (self.root / path).parent.mkdir(parents=True, exist_ok=True)
        (self.root / path).write_text(text)

    def test_each_folder_refuses_the_folders_after_it(self):
        cases = [  # (folder, file, included header, the folder it runs up to)
            ("data", "game_globals.cpp", "game/board/game_field.h", "board"),
            ("data", "sprite_fade.h", "../screens/screen_helpers.h", "screens"),
            ("board", "game_field.cpp", "game/screens/vavadid_game_manager.h", "screens"),
            ("board", "deeper/tile_set.cpp", "game/program/game_hooks.h", "program"),
            ("screens", "manager/title_screen.cpp", "game/program/game_hooks.h", "program"),
        ]
        for folder, name, header, above in cases:
            with self.subTest(folder=folder, header=header):
                self.write(f"{folder}/{name}", f'#include "game/{folder}/own.h"\n#include "{header}"\n')
                stamp = self.root / "stamp"
                result = run_game_checker(self.root, "--folder", folder, "--stamp", str(stamp))
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(f"{pathlib.Path(name).name}:2:", result.stderr)
                self.assertIn(f"{folder}/ may not include {above}/", result.stderr)
                self.assertFalse(stamp.exists(), "a failed check leaves no stamp, so the build stops")
                (self.root / folder / name).unlink()

    def test_the_engine_and_the_folders_before_pass(self):
        self.write("screens/level_start_panel.cpp", "\n".join([
            '#include "game/screens/vavadid_game_manager.h"', '#include "game/board/game_field.h"',
            '#include "game/data/game_globals.h"', '#include "engine/service/kc_game.h"',
            '#include "engine/platform/kc_input.h"', "#include <pugixml.hpp>"]))
        self.write("program/game_hooks.cpp", '#include "game/screens/vavadid_game_manager.h"\n')
        stamp = self.root / "stamp"
        result = run_game_checker(self.root, "--stamp", str(stamp))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(stamp.exists())

    def test_a_folder_of_the_game_that_is_no_layer_is_refused(self):
        self.write("board/a.cpp", '#include "game/widgets/x.h"\n')
        result = run_game_checker(self.root, "--folder", "board")
        self.assertEqual(result.returncode, 1)
        self.assertIn("widgets/ is not a game layer", result.stderr)


class REAL_ENGINE(unittest.TestCase):
    def test_no_folder_includes_one_above_it(self):
        result = run_checker(ENGINE)
        self.assertEqual(result.returncode, 0, result.stderr)

    @unittest.skipUnless(BUILT_ENGINE, "no build folder given")
    def test_only_kel_main_holds_main(self):
        # A program that links the engine gets its own main, never the engine's by accident.
        libraries = sorted(pathlib.Path(BUILT_ENGINE).rglob("libkel_*.a"))
        self.assertTrue(libraries)
        holders = []
        for library in libraries:
            symbols = subprocess.run(["nm", "--defined-only", "-g", str(library)],
                                     capture_output=True, text=True, check=True).stdout
            if any(line.split()[-1] == "main" for line in symbols.splitlines() if line.strip()):
                holders.append(library.name)
        self.assertEqual(holders, ["libkel_main.a"])


class REAL_GAME(unittest.TestCase):
    def test_no_folder_includes_one_above_it(self):
        result = run_game_checker(GAME)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_an_upward_include_planted_in_a_copy_is_refused(self):
        # The real tree, with the board made to include the manager: the check the build runs
        # before compiling game/board must stop it.
        with tempfile.TemporaryDirectory() as folder:
            copy = pathlib.Path(folder) / "game"
            shutil.copytree(GAME, copy)
            field = copy / "board" / "game_field.cpp"
            field.write_text('#include "game/screens/vavadid_game_manager.h"\n' + field.read_text())
            result = run_game_checker(copy, "--folder", "board")
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("game_field.cpp:1: error: board/ may not include screens/vavadid_game_manager.h",
                          result.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
