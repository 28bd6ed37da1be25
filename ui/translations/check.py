#!/usr/bin/env python3
"""Checks the English translation, which is written by hand in plimo_en.ts:
every entry is finished and none is obsolete; an English text has an access
key where its Japanese source has one, and that key is a letter (or digit) of
one of its words ("&Open", "Sp&eed", never "Open(&O)"); the numbered
arguments (%1 ... %9) of the source are all in the translation.
    python3 ui/translations/check.py [plimo_en.ts]
New texts come in with `cmake --build build/default --target plimo_ui_lupdate`;
their English is then written in the .ts file itself."""
import os
import re
import sys
import xml.etree.ElementTree as ET


def text_of(element):
    # lupdate writes a carriage return as <byte value="xd"/>.
    return (element.text or '') + ''.join(
        ('\r' if child.get('value') == 'xd' else '') + (child.tail or '') for child in element)


def access_keys(text):
    """The characters marked as access keys ('&&' is a plain ampersand)."""
    keys, i = [], 0
    while i < len(text):
        if text[i] == '&':
            if i + 1 < len(text) and text[i + 1] == '&':
                i += 2
                continue
            keys.append((i, text[i + 1] if i + 1 < len(text) else ''))
        i += 1
    return keys


def problems(context, source, translation, kind):
    where = '%s: "%s"' % (context, source.replace('\n', '\\n'))
    if kind == 'unfinished':
        yield where + ': not finished'
        return
    if kind in ('obsolete', 'vanished'):
        yield where + ': obsolete (no source has it any more)'
        return
    if not translation:
        yield where + ': no translation'
        return
    keys = access_keys(translation)
    if access_keys(source) and not keys:
        yield where + ': "%s" has no access key' % translation
    if len(keys) > 1:
        yield where + ': "%s" has more than one access key' % translation
    for at, key in keys:
        if not key.isascii() or not key.isalnum():
            yield where + ': the access key of "%s" is no letter' % translation
        elif at > 0 and translation[at - 1] == '(' and translation[at + 2:at + 3] == ')':
            yield where + ': "%s" marks its access key the Japanese way; use a letter of a word' % translation
    for argument in sorted(set(re.findall(r'%[1-9]', source)) - set(re.findall(r'%[1-9]', translation))):
        yield where + ': "%s" lacks %s' % (translation, argument)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), 'plimo_en.ts')
    root = ET.parse(path).getroot()
    found = []
    for context in root.iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            translation = message.find('translation')
            found += problems(name, text_of(message.find('source')), text_of(translation),
                              translation.get('type'))
    for problem in found:
        print(problem)
    if found:
        print('%d problems in %s' % (len(found), path))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
