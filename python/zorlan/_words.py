"""Python values as the runner's argument text."""


def value_text(value):
    if isinstance(value, bool):
        return "on" if value else "off"
    if isinstance(value, (list, tuple)):
        return ",".join(value_text(v) for v in value)
    return str(value)


def keywords(settings):
    """(name, text) pairs in the order given."""
    return [(name, value_text(value)) for name, value in settings.items()]
