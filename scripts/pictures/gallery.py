"""The pictures by name: each module of pictures files the function that draws a picture under the
name of the file it makes, and draw.py writes them all."""


def register_into(table):
    """A decorator that files a picture's function in a table: @picture("name") above it."""
    def picture(name):
        def register(function):
            table[name] = function
            return function
        return register
    return picture
