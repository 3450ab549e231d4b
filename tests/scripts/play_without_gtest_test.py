"""Runs scripts/play and scripts/build with the real CMake on this checkout, as on a machine with the
play set only: a toolchain file (CMake reads it from the environment on a first configure) hides
GoogleTest's package and header from CMake's search. The packages are taken as installed, and a
build only brings the build system up to date (as every build does first, configuring again when
the cache changed); the game only says that it started."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

from play_test import FAKE_DPKG_QUERY, FAKE_GAME, write_program

SOURCE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
SCRIPTS = SOURCE / "scripts"
REAL_CMAKE = shutil.which("cmake")

# Every call is logged; a build runs the build system's own update of build.ninja and nothing more.
FAKE_CMAKE = f"""#!/bin/sh
echo "cmake $*" >> "$FAKE_LOG"
if [ "$1" = "--build" ]; then exec ninja -C "$2" build.ninja; fi
exec {REAL_CMAKE} "$@"
"""


def gtest_hiding_toolchain():
    """Tells CMake to pass over the folders where it would find GoogleTest: those of its CMake package
    (under each prefix CMake searches: /usr, /usr/local, and / for the PATH's /bin) and the folder
    holding gtest/."""
    prefixes = [pathlib.Path(prefix) for prefix in ("/", "/usr", "/usr/local")]
    packages = ("lib*/cmake/GTest*/GTestConfig.cmake", "lib*/*/cmake/GTest*/GTestConfig.cmake",
                "share/cmake/GTest*/GTestConfig.cmake", "include/gtest/gtest.h")
    folders = {str(found.parent) for prefix in prefixes for package in packages for found in prefix.glob(package)}
    folders = {folder.removesuffix("/gtest") for folder in folders}
    return "set(CMAKE_IGNORE_PATH {})\n".format(" ".join(f'"{folder}"' for folder in sorted(folders)))


class PLAY_WITHOUT_GTEST(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.folder.name)
        bin_folder = root / "bin"
        bin_folder.mkdir()
        write_program(bin_folder / "dpkg-query", FAKE_DPKG_QUERY)
        write_program(bin_folder / "cmake", FAKE_CMAKE)
        toolchain = root / "no_gtest.cmake"
        toolchain.write_text(gtest_hiding_toolchain())
        self.build = root / "build"
        self.log = root / "log"
        self.env = dict(os.environ, PATH=f"{bin_folder}:{os.environ['PATH']}", BUILD_DIR=str(self.build),
                        FAKE_LOG=str(self.log), FAKE_UNKNOWN="", FAKE_REMOVED="",
                        CMAKE_TOOLCHAIN_FILE=str(toolchain))
        self.env.pop("VAVADID_LANGUAGE", None)

    def tearDown(self):
        self.folder.cleanup()

    def run_script(self, command, language=None):
        self.log.write_text("")
        env = dict(self.env, **({"VAVADID_LANGUAGE": language} if language else {}))
        return subprocess.run(command, env=env, capture_output=True, text=True, timeout=600)

    def play(self, language=None):
        """Runs scripts/play, checks that the game started, and gives the configure calls it made."""
        self.build.mkdir(exist_ok=True)
        write_program(self.build / "vavadid", FAKE_GAME)
        result = self.run_script([str(SCRIPTS / "play")], language)
        log = self.log.read_text().splitlines()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(log[-1:], ["game started"], result.stdout + result.stderr)
        return [line for line in log if line.startswith("cmake ") and not line.startswith("cmake --build")]

    def configure_by_hand(self, *settings):
        """A configure as the user or an older script ran it, which fails for lack of GoogleTest."""
        result = subprocess.run([REAL_CMAKE, "-S", str(SOURCE), "-B", str(self.build), *settings], env=self.env,
                                capture_output=True, text=True, timeout=600)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("GTest", result.stderr)

    def cached(self, name):
        for line in (self.build / "CMakeCache.txt").read_text().splitlines():
            if line.startswith(name + ":"):
                return line.split("=", 1)[1]
        return None

    def game_language(self):
        """The language the resource step makes the tree in, as the configure wrote it for the step."""
        settings = (self.build / "assets" / "resources_settings.txt").read_text().splitlines()
        return settings[0].removeprefix("language ")

    def build_folder(self):
        return {path.relative_to(self.build): path.read_bytes()
                for path in sorted(self.build.rglob("*")) if path.is_file()}

    def test_the_language_setting_of_play_makes_the_russian_game_and_goes_back(self):
        self.play()
        self.assertEqual((self.cached("VAVADID_TESTS"), self.game_language()), ("OFF", "en"))
        for language, configures in (("ru", 1), (None, 0), ("ru", 0), ("en", 1), (None, 0)):
            with self.subTest(language=language):
                calls = self.play(language)
                self.assertEqual(len(calls), configures, calls)
                if configures:
                    self.assertIn(f"-DVAVADID_LANGUAGE={language}", calls[0].split())
                expected = language or self.cached("VAVADID_LANGUAGE")
                self.assertEqual((self.cached("VAVADID_LANGUAGE"), self.game_language()), (expected, expected))
        self.assertEqual(self.game_language(), "en")

    def test_build_names_the_install_command_and_leaves_the_folder_as_play_made_it(self):
        self.play("ru")
        before = self.build_folder()
        for arguments in (["-DVAVADID_LANGUAGE=en"], [], ["-DVAVADID_TESTS=ON"]):
            with self.subTest(arguments=arguments):
                result = self.run_script([str(SCRIPTS / "build"), *arguments])
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("GoogleTest", result.stderr)
                self.assertIn("scripts/install-deps\n", result.stderr)
                self.assertEqual(self.build_folder(), before)
        self.play()
        self.assertEqual((self.cached("VAVADID_TESTS"), self.game_language()), ("OFF", "ru"))

    def test_play_starts_the_game_from_what_a_failed_configure_leaves(self):
        def the_tests_and_russian_over_play():
            self.play()
            self.configure_by_hand("-DVAVADID_TESTS=ON", "-DVAVADID_LANGUAGE=ru")

        def first_configure_with_the_tests():
            self.configure_by_hand("-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo")

        def no_cache_but_its_files():
            first_configure_with_the_tests()
            (self.build / "CMakeCache.txt").unlink()
            self.assertTrue((self.build / "CMakeFiles").is_dir())

        def an_unknown_language_over_play():
            self.play()
            result = subprocess.run([REAL_CMAKE, "-S", str(SOURCE), "-B", str(self.build), "-DVAVADID_LANGUAGE=xx"],
                                    env=self.env, capture_output=True, text=True, timeout=600)
            self.assertNotEqual(result.returncode, 0)

        for name, leave, language in (("the tests turned on over play's folder, in Russian",
                                       the_tests_and_russian_over_play, "ru"),
                                      ("a first configure with the tests", first_configure_with_the_tests, "en"),
                                      ("no cache, but the files of a configure", no_cache_but_its_files, "en"),
                                      ("an unknown language", an_unknown_language_over_play, "en")):
            with self.subTest(name):
                shutil.rmtree(self.build, ignore_errors=True)
                leave()
                self.play()
                self.assertEqual((self.cached("VAVADID_TESTS"), self.game_language()), ("OFF", language))
                self.assertEqual(self.play(), [])  # and the next start configures nothing


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
