"""Runs scripts/play with stand-ins for dpkg-query, apt-get, sudo and cmake on the PATH and a
build folder whose game only says that it started."""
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


def packages():
    listed = subprocess.run([str(SCRIPTS / "install-deps"), "--list"], capture_output=True, text=True, check=True)
    return listed.stdout.split()


class PLAY_SCRIPT(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.folder.name)
        self.bin = root / "bin"
        self.bin.mkdir()
        self.write_program(self.bin / "dpkg-query", FAKE_DPKG_QUERY)
        for name in ("apt-get", "cmake"):
            self.write_program(self.bin / name, FAKE_LOGGER.format(name=name))
        self.write_program(self.bin / "sudo", FAKE_SUDO)
        self.build = root / "build"
        self.build.mkdir()
        (self.build / "CMakeCache.txt").write_text("")
        self.write_program(self.build / "vavadid", FAKE_GAME)
        self.log = root / "log"
        self.log.write_text("")

    def tearDown(self):
        self.folder.cleanup()

    @staticmethod
    def write_program(path, text):
        path.write_text(textwrap.dedent(text))
        path.chmod(0o755)

    def play(self, unknown=(), removed=()):
        env = dict(os.environ, PATH=f"{self.bin}:{os.environ['PATH']}", BUILD_DIR=str(self.build),
                   FAKE_LOG=str(self.log), FAKE_UNKNOWN=" ".join(unknown), FAKE_REMOVED=" ".join(removed))
        result = subprocess.run([str(SCRIPTS / "play")], env=env, capture_output=True, text=True, timeout=50)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout, self.log.read_text().splitlines()

    def test_one_query_names_every_package_and_nothing_is_installed_when_all_are_there(self):
        output, log = self.play()
        queries = [line for line in log if line.startswith("dpkg-query ")]
        self.assertEqual(len(queries), 1, log)
        self.assertEqual(queries[0].split()[1:], packages())
        self.assertFalse([line for line in log if line.startswith("apt-get ")], log)
        self.assertNotIn("Installing", output)
        self.assertEqual(log[-1], "game started")

    def test_unknown_and_removed_packages_are_missing_and_get_installed(self):
        listed = packages()
        unknown, removed = [listed[0], listed[-1]], [listed[5]]
        output, log = self.play(unknown=unknown, removed=removed)
        missing = [package for package in listed if package in unknown + removed]
        self.assertIn("Installing the missing packages: " + " ".join(missing), output)
        installs = [line for line in log if line.startswith("apt-get ") and " install " in line]
        self.assertEqual(len(installs), 1, log)
        self.assertEqual(len([line for line in log if line.startswith("dpkg-query ")]), 1, log)
        self.assertEqual(log[-1], "game started")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
