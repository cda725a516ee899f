"""A course description that disagrees with its course, or cannot be drawn,
is refused with a message naming the course and the line of courses.txt,
and nothing is written."""

import os
import subprocess
import sys
import tempfile
import unittest

TOOL = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "tools", "courses")


class DescriptionFaults(unittest.TestCase):
    def run_with(self, old, new):
        with open(os.path.join(TOOL, "courses.txt"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn(old, text)
        number = text[:text.index(old)].count("\n") + 1
        with tempfile.TemporaryDirectory() as scratch:
            bad = os.path.join(scratch, "courses.txt")
            with open(bad, "w", encoding="utf-8") as f:
                f.write(text.replace(old, new))
            out = os.path.join(scratch, "out")
            done = subprocess.run([sys.executable, os.path.join(TOOL, "generate.py"), "--out", out,
                                   "--descriptions", bad], capture_output=True, text=True)
            self.assertEqual(done.returncode, 1)
            self.assertFalse(os.path.exists(out), "nothing is written")
        return number, done.stderr

    def test_each_fault_names_the_course_and_its_line(self):
        cases = [
            ("the wrong direction", "1.2  York            | dir=L", "1.2  York            | dir=R", "York", "runs R"),
            ("a straight course the digit does not have", "post=0.75\n", "post=0.75 straight=5\n", "Chester",
             "course digit"),
            ("bends that do not turn round", "legs=S5,B3/180,S5,B3/180 post=4.5 straight=6",
             "legs=S5,B3/180,S5,B3/170 post=4.5 straight=6", "York", "360"),
            ("a post on a bend", "legs=S2,B2/180,S2,B2/180 post=1.5\n", "legs=S2,B2/180,S2,B2/180 post=2.5\n",
             "Chelmsford City", "bend"),
            ("fences on the flat", "1.2  York            | dir=L legs=S5,B3/180,S5,B3/180 post=4.5 straight=6",
             "1.2  York            | dir=L legs=S5,B3/180,S5,B3/180 post=4.5 straight=6 fences=auto", "York",
             "fences on the flat"),
            ("a fence in the last furlong", "66:7,69:5", "66:7,72:5", "Aintree", "last furlong"),
        ]
        for name, old, new, course, words in cases:
            with self.subTest(name):
                number, message = self.run_with(old, new)
                self.assertIn("line %d (%s)" % (number, course), message)
                self.assertIn(words, message)


if __name__ == "__main__":
    unittest.main()
