#!/usr/bin/env python3
"""Runs scripts/check-layers over small source trees made in a temporary folder."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

# The checker to test, given as the first argument (the rest go to unittest).
CHECKER = pathlib.Path(sys.argv.pop(1)) if len(sys.argv) > 1 else None


def run_checker(files):
    """Writes {path under src/: text} into a fresh src/ and runs the checker on it."""
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root) / "src"
        for name, text in files.items():
            path = src / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        result = subprocess.run([sys.executable, str(CHECKER), str(src)], capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


class CheckLayersTest(unittest.TestCase):
    def test_includes_of_own_and_lower_layers_pass(self):
        code, lines = run_checker({
            "platform/core/Log.h": '#pragma once\n#include <string>\n#include "platform/core/Clock.h"\n',
            "mobile/util/Device.cpp": '#include "mobile/util/Device.h"\n#include "platform/core/Log.h"\n',
            "sudoku/model/Board.cpp": '#include "mobile/util/Device.h"\n#include "sudoku/model/Board.h"\n',
            "extensions/review/Box.cpp": '#include "mobile/util/Device.h"\n#include "platform/core/Log.h"\n',
            "app/Main.cpp": '#include "extensions/review/Box.h"\n#include "sudoku/model/Board.h"\n',
        })
        self.assertEqual((code, lines), (0, []))

    def test_each_upward_include_is_reported_with_its_line_and_rule(self):
        cases = [
            # (file, its text, the line the checker must print)
            ("platform/scene/Node.cpp", '#include "platform/core/Log.h"\n#include "mobile/util/Device.h"\n',
             'src/platform/scene/Node.cpp:2: includes "mobile/util/Device.h": '
             "the platform layer may include only its own headers"),
            ("sudoku/model/Board.h", '#pragma once\n\n  #  include "app/Main.h"\n',
             'src/sudoku/model/Board.h:3: includes "app/Main.h": '
             "the sudoku layer may include only itself and platform, mobile"),
            ("mobile/ads/Ads.cpp", '#include <extensions/ads/TestAds.h>\n',
             'src/mobile/ads/Ads.cpp:1: includes "extensions/ads/TestAds.h": '
             "the mobile layer may include only itself and platform"),
            ("extensions/review/Box.cpp", '#include "sudoku/model/Board.h"\n',
             'src/extensions/review/Box.cpp:1: includes "sudoku/model/Board.h": '
             "the extensions layer may include only itself and platform, mobile"),
            ("mobile/util/Device.cpp", '#include "../../app/Main.h"\n',
             'src/mobile/util/Device.cpp:1: includes "../../app/Main.h": write includes from src/, not through ".."'),
            ("tools/Thing.cpp", '#include "app/Main.h"\n',
             'tools/: a folder of sources with no layer rule; give it one in ALLOWED of scripts/check-layers'),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                code, lines = run_checker({name: text, "app/Main.cpp": '#include "sudoku/model/Board.h"\n'})
                self.assertEqual(code, 1)
                self.assertEqual(lines, [expected])


if __name__ == "__main__":
    if CHECKER is None or not CHECKER.is_file():
        sys.exit("usage: check_layers_test.py PATH_TO_CHECK_LAYERS")
    unittest.main()
