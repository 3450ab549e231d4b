"""Runs scripts/play (and scripts/build) with stand-ins for dpkg-query, apt-get, sudo and cmake on the
PATH and a build folder whose game only says that it started."""
import os
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPTS = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "scripts").resolve()

# dpkg-query as Debian's answers -W: a line per known package, an error for an unknown one.
FAKE_DPKG_QUERY = r"""#!/bin/sh
shift 2 # -W and the format
echo "dpkg-query $*" >> "$FAKE_LOG"
status=0
for package in "$@"; do
  case " $FAKE_UNKNOWN " in
    *" $package "*) echo "dpkg-query: no packages found matching $package" >&2; status=1; continue;;
  esac
  case " $FAKE_REMOVED " in
    *" $package "*) echo "$package deinstall ok config-files"; continue;;
  esac
  echo "$package install ok installed"
done
exit $status
"""
FAKE_LOGGER = '#!/bin/sh\necho "{name} $*" >> "$FAKE_LOG"\n'
FAKE_SUDO = '#!/bin/sh\nexec "$@"\n'
FAKE_GAME = '#!/bin/sh\necho "game started" >> "$FAKE_LOG"\n'
# An ordinary user's id; sudo as the real one starts the command without the caller's DEBIAN_FRONTEND.
FAKE_USER_ID = '#!/bin/sh\nif [ "$1" = "-u" ]; then echo 1000; else exec /usr/bin/id "$@"; fi\n'
FAKE_RESETTING_SUDO = '#!/bin/sh\necho "sudo $*" >> "$FAKE_LOG"\nexec env -u DEBIAN_FRONTEND "$@"\n'
FAKE_APT_GET = '#!/bin/sh\necho "apt-get DEBIAN_FRONTEND=$DEBIAN_FRONTEND $*" >> "$FAKE_LOG"\n'


# Tools that only the tests, benchmarks and checks need; playing needs none of them.
DEVELOPER_ONLY = ["libgtest-dev", "libgmock-dev", "libbenchmark-dev", "xvfb", "clang", "clang-format",
                  "libclang-rt-14-dev", "libxtst-dev"]


def write_program(path, text):
    path.write_text(textwrap.dedent(text))
    path.chmod(0o755)


def packages(*which):
    listed = subprocess.run([str(SCRIPTS / "install-deps"), "--list", *which], capture_output=True, text=True,
                            check=True)
    return listed.stdout.split()


class PLAY_SCRIPT(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.folder.name)
        self.bin = root / "bin"
        self.bin.mkdir()
        write_program(self.bin / "dpkg-query", FAKE_DPKG_QUERY)
        for name in ("apt-get", "cmake"):
            write_program(self.bin / name, FAKE_LOGGER.format(name=name))
        write_program(self.bin / "sudo", FAKE_SUDO)
        self.build = root / "build"
        self.build.mkdir()
        (self.build / "CMakeCache.txt").write_text("")
        (self.build / "build.ninja").write_text("")
        # GoogleTest's CMake package, where a configure with the tests found it.
        self.gtest = root / "gtest"
        self.gtest.mkdir()
        (self.gtest / "GTestConfig.cmake").write_text("")
        write_program(self.build / "vavadid", FAKE_GAME)
        self.log = root / "log"
        self.log.write_text("")

    def tearDown(self):
        self.folder.cleanup()

    def run_script(self, name, unknown=(), removed=(), language=None, status=0):
        env = dict(os.environ, PATH=f"{self.bin}:{os.environ['PATH']}", BUILD_DIR=str(self.build),
                   FAKE_LOG=str(self.log), FAKE_UNKNOWN=" ".join(unknown), FAKE_REMOVED=" ".join(removed))
        env.pop("VAVADID_LANGUAGE", None)
        if language is not None:
            env["VAVADID_LANGUAGE"] = language
        result = subprocess.run([str(SCRIPTS / name)], env=env, capture_output=True, text=True, timeout=50)
        self.assertEqual(result.returncode, status, result.stderr)
        return result.stdout, self.log.read_text().splitlines()

    def play(self, unknown=(), removed=(), language=None):
        return self.run_script("play", unknown, removed, language)

    def cmake_calls(self, log):
        return [line.split()[1:] for line in log if line.startswith("cmake ")]

    def build_folder_calls(self, log):
        """The cmake calls on the build folder, without those on a scratch folder of their own."""
        return [call for call in self.cmake_calls(log) if str(self.build) in call]

    def test_the_play_set_holds_no_developer_tool_and_everything_holds_it(self):
        play, everything = packages("play"), packages()
        self.assertEqual([package for package in play if package in DEVELOPER_ONLY], [])
        self.assertEqual([package for package in play if package not in everything], [])
        self.assertEqual([package for package in DEVELOPER_ONLY if package not in everything], [])

    def test_one_query_names_the_play_set_and_nothing_is_installed_when_all_are_there(self):
        output, log = self.play()
        queries = [line for line in log if line.startswith("dpkg-query ")]
        self.assertEqual(len(queries), 1, log)
        self.assertEqual(queries[0].split()[1:], packages("play"))
        self.assertFalse([line for line in log if line.startswith("apt-get ")], log)
        self.assertNotIn("Installing", output)
        self.assertEqual(log[-1], "game started")

    def test_unknown_and_removed_packages_are_missing_and_only_the_play_set_gets_installed(self):
        listed = packages("play")
        unknown, removed = [listed[0], listed[-1]], [listed[5]]
        output, log = self.play(unknown=unknown, removed=removed)
        missing = [package for package in listed if package in unknown + removed]
        self.assertIn("Installing the missing packages: " + " ".join(missing), output)
        installs = [line for line in log if line.startswith("apt-get ") and " install " in line]
        self.assertEqual(len(installs), 1, log)
        self.assertEqual([word for word in installs[0].split()[1:] if not word.startswith("-")],
                         ["install"] + listed)
        self.assertEqual(len([line for line in log if line.startswith("dpkg-query ")]), 1, log)
        self.assertEqual(log[-1], "game started")

    def test_an_ordinary_user_installs_through_sudo_and_apt_asks_nothing(self):
        write_program(self.bin / "id", FAKE_USER_ID)
        write_program(self.bin / "sudo", FAKE_RESETTING_SUDO)
        write_program(self.bin / "apt-get", FAKE_APT_GET)
        listed = packages("play")
        output, log = self.play(unknown=[listed[0]])
        apt_calls = [line for line in log if line.startswith("apt-get ")]
        self.assertEqual(len(apt_calls), 2, log)  # update, install
        self.assertEqual(len([line for line in log if line.startswith("sudo ")]), 2, log)
        for call in apt_calls:
            self.assertTrue(call.startswith("apt-get DEBIAN_FRONTEND=noninteractive "), call)
        self.assertEqual(log[-1], "game started")

    def test_a_first_start_configures_without_the_tests_and_builds_only_the_game(self):
        (self.build / "CMakeCache.txt").unlink()
        output, log = self.play()
        configure, build = self.cmake_calls(log)
        self.assertIn("-DVAVADID_TESTS=OFF", configure)
        self.assertEqual(build[build.index("--target") + 1], "vavadid")
        self.assertEqual(log[-1], "game started")

    def test_building_everything_turns_the_tests_on_again_in_a_folder_play_configured(self):
        found = f"GTest_DIR:PATH={self.gtest}\n"
        for cached, configures, probes in (("VAVADID_TESTS:BOOL=OFF\n",
                                            [["-S", ".", "-B", str(self.build), "-DVAVADID_TESTS=ON"]], 1),
                                           ("VAVADID_TESTS:BOOL=ON\n" + found, [], 0)):
            with self.subTest(cached=cached):
                (self.build / "CMakeCache.txt").write_text(cached)
                self.log.write_text("")
                output, log = self.run_script("build")
                calls = self.build_folder_calls(log)
                self.assertEqual(calls[:-1], configures)
                self.assertEqual(calls[-1][:2], ["--build", str(self.build)])
                # Where no configure found GoogleTest yet, a scratch configure looks for it first.
                self.assertEqual(len(self.cmake_calls(log)) - len(calls), probes, log)

    def test_play_configures_only_what_the_game_needs_and_keeps_the_rest(self):
        english_without_tests = "VAVADID_TESTS:BOOL=OFF\nVAVADID_LANGUAGE:STRING=en\n"
        failed_for_gtest = "VAVADID_TESTS:BOOL=ON\nGTest_DIR:PATH=GTest_DIR-NOTFOUND\nVAVADID_LANGUAGE:STRING=ru\n"
        with_tests = f"VAVADID_TESTS:BOOL=ON\nGTest_DIR:PATH={self.gtest}\nVAVADID_LANGUAGE:STRING=en\n"
        cases = (  # the cache, whether the build system was written, VAVADID_LANGUAGE, the settings configured
            (english_without_tests, True, None, None),
            (english_without_tests, True, "en", None),
            (english_without_tests, True, "ru", ["-DVAVADID_LANGUAGE=ru"]),
            (english_without_tests, False, None, []),
            (failed_for_gtest, True, None, ["-DVAVADID_TESTS=OFF"]),
            (failed_for_gtest, True, "en", ["-DVAVADID_TESTS=OFF", "-DVAVADID_LANGUAGE=en"]),
            (with_tests, True, None, None),
            (with_tests, True, "ru", ["-DVAVADID_LANGUAGE=ru"]),
            ("VAVADID_TESTS:BOOL=OFF\nVAVADID_LANGUAGE:STRING=xx\n", True, None, ["-DVAVADID_LANGUAGE=en"]),
        )
        for cached, build_system, language, settings in cases:
            with self.subTest(cached=cached, build_system=build_system, language=language):
                (self.build / "CMakeCache.txt").write_text(cached)
                (self.build / "build.ninja").unlink(missing_ok=True)
                if build_system:
                    (self.build / "build.ninja").write_text("")
                self.log.write_text("")
                output, log = self.play(language=language)
                configures = [call for call in self.cmake_calls(log) if call[0] != "--build"]
                self.assertEqual(configures, [] if settings is None else [["-S", ".", "-B", str(self.build)] + settings])
                self.assertEqual(log[-1], "game started")

    def test_play_refuses_a_language_it_has_not_and_changes_nothing(self):
        output, log = self.run_script("play", language="fr", status=2)
        self.assertEqual(log, [])

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
