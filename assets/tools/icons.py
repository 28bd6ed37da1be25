ORDER = []
def pictures(): return {}
