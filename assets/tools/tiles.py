ORDER = []
def bitmaps(): return {}
