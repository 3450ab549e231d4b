"""Configures a scratch build folder from the checkout (without the tests, so it stays cheap) and asks
Ninja what building the program would run: the program needs its resource tree, so the resource
step must be among those commands, and every source the generators read must be an input of it."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
RESOURCE_STEP = "build_resources.py"
RESOURCE_STAMP = "assets/resources.stamp"
# Tools that only draw contact sheets to look at; the resource tree never depends on them.
SHEET_TOOLS = {"tools/contact_sheet.py", "tools/screen_sheets.py"}


def ninja(build, *arguments):
    return subprocess.run(["ninja", "-C", str(build), *arguments], capture_output=True, text=True,
                          check=True).stdout


class BUILD_ORDER(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.build = pathlib.Path(cls.folder.name)
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(cls.build), "-G", "Ninja",
                        "-DVAVADID_TESTS=OFF", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
                       capture_output=True, text=True, check=True)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_building_the_program_generates_its_resource_tree(self):
        commands = ninja(self.build, "-t", "commands", "vavadid").splitlines()
        self.assertTrue([command for command in commands if RESOURCE_STEP in command],
                        "building vavadid runs no resource step")

    def test_every_source_of_the_resource_tree_is_an_input_of_its_step(self):
        inputs = {line.strip() for line in ninja(self.build, "-t", "query", RESOURCE_STAMP).splitlines()}
        assets = SOURCE / "assets"
        sources = [path for path in assets.rglob("*") if path.is_file() and path.name != "CMakeLists.txt"
                   and path.relative_to(assets).as_posix() not in SHEET_TOOLS and "__pycache__" not in path.parts]
        self.assertTrue(sources)
        missing = [str(path.relative_to(assets)) for path in sources if str(path) not in inputs]
        self.assertEqual(missing, [], "a change to these would not remake the resource tree")

    def test_the_language_setting_reaches_the_step_and_a_change_of_it_remakes_the_tree(self):
        def configure(language):
            subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(self.build), "-DVAVADID_LANGUAGE=" + language],
                           capture_output=True, text=True, check=True)
        settings = self.build / "assets" / "resources_settings.txt"
        try:
            configure("ru")
            commands = [command for command in ninja(self.build, "-t", "commands", "vavadid").splitlines()
                        if RESOURCE_STEP in command]
            self.assertTrue(commands)
            self.assertIn("--language ru", commands[0])
            inputs = {line.strip() for line in ninja(self.build, "-t", "query", RESOURCE_STAMP).splitlines()}
            self.assertIn(settings.relative_to(self.build).as_posix(), inputs,
                          "a change of the setting would not remake the resource tree")
            self.assertIn("language ru", settings.read_text())
            refused = subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(self.build), "-DVAVADID_LANGUAGE=xx"],
                                     capture_output=True, text=True)
            self.assertNotEqual(refused.returncode, 0)
            self.assertIn("VAVADID_LANGUAGE", refused.stderr)
        finally:
            configure("en")
        self.assertIn("language en", settings.read_text())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
