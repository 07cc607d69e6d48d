# The far-away worlds 20..25 and the two sample user worlds of TANGLEFIN.
from engine import *  # noqa: F401,F403

WORLDS = []
