#pragma once
// Small helpers for rich (tagged) text.

#include <QString>

class QZRichText
{
public:
    // The text without its markup tags: every "<" up to the next ">" goes;
    // a "<" with no ">" after it stays, with everything behind it.
    static QString deleteTags(const QString &text);
};
