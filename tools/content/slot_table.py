"""Where each personalised script holds the profile's words, and which word in which case.

Position in the script -> word: C (the child), Mom, Dad, F1, F2 (best and second best
friend), L (love interest) with .N / .G / .D for nominative, genitive, dative; Hair, LHair
(the love interest's hair), Thought, Sport, Toy, Food, Job, Eye. The app fills exactly these
positions, so the scripts and the content check follow this table.
"""

# Personalised stories by index: changeable passages, and the two Christmas stories.
CHANGEABLE = (12, 13)
CHRISTMAS = (10, 11)

SLOTS = {
    0: {1: "C.N", 3: "Hair", 5: "C.N", 7: "C.N", 9: "C.N", 11: "C.N", 13: "C.N", 15: "C.N", 17: "C.N", 19: "C.N", 21: "C.D", 23: "C.N"},
    1: {1: "C.N", 3: "Dad.N", 5: "Mom.N", 7: "C.N", 9: "Food", 11: "C.N", 13: "Toy", 15: "C.N", 17: "C.N", 19: "C.N", 21: "C.N", 23: "C.N", 25: "C.N", 27: "C.D", 29: "Mom.N", 31: "Dad.N"},
    2: {1: "C.N", 3: "C.N", 5: "C.N", 7: "F1.N", 9: "F2.N", 11: "C.N", 13: "F1.N", 15: "F2.N", 17: "C.N", 19: "C.N", 21: "C.N", 23: "C.N", 25: "C.N", 27: "C.N", 29: "F1.N", 31: "F2.N", 33: "F1.N", 35: "F2.N", 37: "C.N", 39: "F1.D", 41: "C.N", 43: "F1.N", 45: "C.N", 47: "F1.N", 49: "C.N", 51: "F1.N", 53: "F1.N", 55: "C.N", 57: "F2.N", 59: "F1.N", 61: "C.N", 63: "C.N", 65: "C.D", 67: "F1.D", 69: "F2.D", 71: "C.N"},
    3: {1: "C.N", 3: "Hair", 5: "F1.D", 7: "C.N", 9: "Sport", 11: "C.N", 13: "C.N", 15: "C.G", 17: "C.N", 19: "C.N", 21: "C.N", 23: "Thought", 25: "C.N", 27: "C.N", 29: "C.N", 31: "C.N", 33: "C.N"},
    4: {1: "C.N", 3: "Hair", 5: "C.N", 7: "Mom.N", 9: "Dad.N", 11: "Thought", 13: "C.N", 15: "C.N", 17: "C.N", 19: "C.N", 21: "Hair", 23: "L.N", 25: "C.N", 27: "C.N", 29: "C.N", 31: "C.N", 33: "C.D", 35: "C.N", 37: "L.N"},
    5: {1: "C.N", 3: "Mom.N", 5: "Dad.N", 7: "C.N", 9: "C.N", 11: "C.N", 13: "C.N", 15: "C.N", 17: "L.N", 19: "Hair", 21: "C.G", 23: "C.N", 25: "C.N", 27: "L.N"},
    6: {1: "C.N", 3: "C.N", 5: "Dad.G", 7: "Mom.N", 9: "C.N", 11: "C.N", 13: "C.N", 15: "C.N", 17: "C.N", 19: "C.N", 21: "C.N", 23: "C.N", 25: "Hair", 27: "C.D", 29: "C.N", 31: "C.N", 33: "C.N", 35: "C.N", 37: "F1.N", 39: "C.N", 41: "C.N", 43: "C.N", 45: "C.N", 47: "C.N", 49: "Job", 51: "C.N", 53: "C.D", 55: "C.N", 57: "C.D", 59: "C.N", 61: "C.N", 63: "C.N"},
    7: {1: "Hair", 3: "C.N", 5: "L.D", 7: "LHair", 9: "Dad.N", 11: "Mom.N", 13: "C.N", 15: "L.D", 17: "C.N", 19: "F1.D", 21: "F1.N", 23: "C.N", 25: "L.N", 27: "L.D", 29: "C.N", 31: "C.N", 33: "Dad.N", 35: "Mom.N", 37: "C.N", 39: "L.N", 41: "C.N", 43: "L.N", 45: "Job", 47: "C.N"},
    8: {1: "Hair", 3: "Eye", 5: "C.N", 7: "Mom.N", 9: "Dad.N", 11: "C.N", 13: "C.D", 15: "C.N", 17: "C.N", 19: "C.N", 21: "C.N", 23: "C.D", 25: "C.N", 27: "C.N", 29: "C.N", 31: "C.N", 33: "C.N", 35: "L.N"},
    9: {1: "C.N", 3: "Hair", 5: "Job", 7: "C.N", 9: "C.N", 11: "C.N", 13: "Thought", 15: "C.N", 17: "Mom.N", 19: "Dad.N", 21: "C.D", 23: "C.N", 25: "Food", 27: "C.N", 29: "C.N", 31: "C.N", 33: "C.N", 35: "Thought", 37: "C.N", 39: "C.N", 41: "C.N", 43: "C.N", 45: "F1.N"},
    10: {1: "C.N", 3: "Hair", 5: "Eye", 7: "Dad.N", 9: "C.N", 11: "Mom.N", 13: "C.N", 15: "C.N", 17: "Food", 19: "C.N", 21: "C.N", 23: "F1.D", 25: "F2.D", 27: "C.N", 29: "C.N", 31: "C.N", 33: "C.N", 35: "C.N", 37: "C.N", 39: "C.N", 41: "C.N", 43: "C.N", 45: "C.N", 47: "C.N", 49: "C.N", 51: "C.D", 53: "C.N", 55: "Toy", 57: "C.N", 59: "F1.N", 61: "F2.N", 63: "C.N", 65: "Dad.N", 67: "Mom.N"},
    11: {1: "C.N", 3: "C.N", 5: "Hair", 7: "Eye", 9: "C.N", 11: "Dad.N", 13: "Mom.D", 15: "Dad.D", 17: "Mom.D", 19: "C.N", 21: "F1.D", 23: "F2.D", 25: "C.N", 27: "C.N", 29: "C.N", 31: "C.N", 33: "C.N", 35: "C.N", 37: "C.N", 39: "C.N", 41: "C.N", 43: "C.N", 45: "C.D", 47: "Food", 49: "Sport", 51: "Thought", 53: "C.N", 55: "C.N", 57: "C.D", 59: "C.N", 61: "Dad.N", 63: "Mom.N", 65: "C.N", 67: "C.N", 69: "F1.D", 71: "F2.D", 73: "C.N", 75: "C.N", 77: "C.N", 79: "C.N"},
    12: {1: "C.N", 3: "Eye", 5: "Hair", 7: "C.N", 9: "Mom.N", 11: "C.D", 13: "Dad.N", 16: "C.N", 18: "Food", 20: "C.N", 22: "F1.N", 24: "F2.N", 26: "C.N", 30: "C.N", 32: "C.N", 34: "F1.N", 36: "C.N", 38: "F1.N", 40: "C.N", 42: "F1.N", 44: "F1.N", 48: "F1.N", 50: "F1.N", 52: "C.N", 54: "F1.D", 56: "F1.N", 58: "C.N", 60: "C.N", 64: "F1.N"},
    13: {1: "C.N", 3: "Dad.N", 5: "C.D", 8: "C.N", 10: "F1.N", 12: "F2.N", 14: "C.N", 16: "Mom.N", 18: "Food", 20: "C.D", 22: "Dad.N", 24: "C.N", 26: "Toy", 28: "F1.N", 30: "C.N", 34: "C.N", 36: "F1.N", 38: "F2.N", 40: "C.N", 42: "F1.N", 44: "F2.N", 46: "C.N", 50: "F1.N", 52: "F2.N", 54: "C.N", 56: "C.N", 58: "F1.D", 60: "F2.D", 62: "C.D", 64: "C.N", 66: "Dad.N"},
    14: {1: "C.N", 3: "C.N", 5: "C.N", 7: "C.N", 9: "C.N", 11: "C.N", 13: "Dad.N", 15: "C.N", 17: "Mom.N", 19: "C.N", 21: "Dad.N", 23: "C.N", 25: "C.N", 27: "C.N", 29: "C.N", 31: "C.D", 33: "C.N", 35: "F1.N", 37: "C.N", 39: "C.N", 41: "C.N", 43: "C.D", 45: "C.N"},
    15: {1: "C.N", 3: "C.N", 5: "C.N", 7: "C.N", 9: "C.N", 11: "Dad.N", 13: "C.N", 15: "Mom.N", 17: "C.N", 19: "Dad.N", 21: "C.N", 23: "C.N", 25: "C.N", 27: "C.N", 29: "C.N", 31: "C.N", 33: "C.D", 35: "C.D", 37: "C.N", 39: "F1.N", 41: "C.N", 43: "C.N", 45: "C.N", 47: "C.N", 49: "C.D", 51: "C.N"},
}
