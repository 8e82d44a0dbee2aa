#pragma once
// Where the advanced search hands the article chosen with Enter (the purchase window's boxes and its
// line lookup).

#include <QString>

namespace backoffice {

class ChosenArticle {
public:
    virtual ~ChosenArticle() = default;
    virtual void articleChosen(const QString& artzip, const QString& codfab) = 0;
};

} // namespace backoffice
