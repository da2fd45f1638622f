#!/usr/bin/env python3
"""The layer check on small trees made here: it passes a sound tree and fails a planted upward
include, an include of a deliverable by another, of a test folder, and folders including each other."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import checklayers  # noqa: E402

SOUND = {
    "platform/drivemap.h": "#include <QString>\n",
    "common/profile.cpp": '#include "platform/drivemap.h"\n#include "profile.h"\n#include "profile.moc"\n',
    "library/scenerylibrary.cpp": '#include "common/profile.h"\n#include "platform/drivemap.h"\n',
    "library/view/ombrix.cpp": '#include "library/scenerylibrary.h"\n',
    "installer/wizard/pages/f1.cpp": '#include "installer/wizard/controller.h"\n',
    "installer/wizard/controller.cpp": '#include "installer/engine/run.h"\n',
    "tests/library/test_load.cpp": '#include "library/scenerylibrary.h"\n#include "tests/support/testsandbox.h"\n',
}


class CheckLayers(unittest.TestCase):
    def faults(self, planted):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in {**SOUND, **planted}.items():
                os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
                with open(os.path.join(root, rel), "w") as f:
                    f.write(text)
            return checklayers.check(root)

    def test_sound_tree(self):
        self.assertEqual(self.faults({}), [])

    def test_planted(self):
        cases = {
            "upward include": ({"platform/fileops.cpp": '#include "library/scenerylibrary.h"\n'},
                               "platform/fileops.cpp:1: layer platform includes library"),
            "indented directive": ({"common/pathtext.h": '#pragma once\n  #  include "package/packagereader.h"\n'},
                                   "common/pathtext.h:2: layer common includes package"),
            "model includes its view": ({"library/scenerysave.cpp": '#include "library/view/ombrix.h"\n'},
                                        "library/scenerysave.cpp:1: layer library includes library/view"),
            "controller includes its view": (
                {"installer/wizard/next.cpp": '#include "installer/wizard/view/mainfrm.h"\n'},
                "installer/wizard/next.cpp:1: layer installer/wizard includes installer/wizard/view"),
            "deliverable includes another": ({"compiler/compilesif.cpp": '#include "library/scenerylibrary.h"\n'},
                                             "compiler/compilesif.cpp:1: layer compiler includes library"),
            "layer includes a test": ({"package/packagereader.cpp": '#include "tests/support/testsandbox.h"\n'},
                                      "package/packagereader.cpp:1: layer package includes tests/support"),
            "unknown folder": ({"common/numbers.cpp": '#include "gadgets/thing.h"\n'},
                               "common/numbers.cpp:1: layer common includes gadgets, which is no layer"),
        }
        for label, (planted, expected) in cases.items():
            with self.subTest(label):
                self.assertEqual(self.faults(planted)[:1], [expected])  # a cycle may follow

    def test_cycle_between_folders(self):
        faults = self.faults({"installer/wizard/controller.h": '#include "installer/wizard/pages/f1.h"\n'})
        self.assertEqual(faults, ["folders include one another: "
                                  "installer/wizard -> installer/wizard/pages -> installer/wizard"])

    def test_cycle_among_tests(self):
        faults = self.faults({"tests/support/testsandbox.h": '#include "tests/library/libraryfixture.h"\n'})
        self.assertEqual(faults, ["folders include one another: tests/library -> tests/support -> tests/library"])


if __name__ == "__main__":
    unittest.main()
