"""scripts/make_scenes --check says in one line what keeps it from checking
the names in the scenes: a $COOKERY_SCENE_CHECK that names no program, or
no built scene check on a build server (CI set). Run by ctest."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(__file__).resolve().parents[2]


def run(tree, *args, **env):
    """make_scenes of `tree` with `env` over this one's (None: unset)."""
    full = {k: v for k, v in os.environ.items() if k not in ("CI", "COOKERY_SCENE_CHECK")}
    full.update({k: v for k, v in env.items() if v is not None})
    return subprocess.run([sys.executable, str(tree / "scripts" / "make_scenes"), *args], env=full,
                          capture_output=True, text=True, timeout=300)


class MakeScenesCheck(unittest.TestCase):
    def setUp(self):
        # A tree with the pipeline and no build folder: no scene check built.
        self.tmp = tempfile.TemporaryDirectory(prefix="make_scenes_test-")
        self.bare = pathlib.Path(self.tmp.name)
        shutil.copytree(SOURCE / "scripts", self.bare / "scripts", ignore=shutil.ignore_patterns("__pycache__"))

    def tearDown(self):
        self.tmp.cleanup()

    def assertOneLine(self, done, says):
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertNotIn("Traceback", done.stderr)
        self.assertEqual(done.stderr.strip().splitlines(), [done.stderr.strip()], done.stderr)
        self.assertIn(says, done.stderr)

    def test_a_scene_check_setting_that_names_no_program_is_one_line(self):
        for given in ("/no/such/cookery_scene_check", str(self.bare / "scripts")):
            with self.subTest(given=given):
                self.assertOneLine(run(SOURCE, "--check", COOKERY_SCENE_CHECK=given),
                                   "make_scenes: $COOKERY_SCENE_CHECK names no program that can be run: " + given)

    def test_no_built_scene_check_fails_on_a_build_server_only(self):
        self.assertOneLine(run(self.bare, "--check", CI="true"), "no built cookery_scene_check")
        for ci in (None, "0", "false"):
            with self.subTest(CI=ci):
                done = run(self.bare, "--check", CI=ci)
                self.assertIn("the names in the scenes are not checked", done.stderr)
                self.assertNotIn("CI is set", done.stderr)
        # The comparison alone needs no scene check.
        done = run(self.bare, "--check", "--sources-only", CI="true")
        self.assertNotIn("cookery_scene_check", done.stderr)


if __name__ == "__main__":
    unittest.main()
