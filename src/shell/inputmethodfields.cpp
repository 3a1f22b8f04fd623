#include "shell/inputmethodfields.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include "shell/InputMethods.h"

namespace shell {

namespace {

// The fields that follow the setting: by the class of their window (or of
// the main window's page), the caption of the label beside them, or, for
// the fields without one, their accessible name.
struct Listed {
    const char* scope;
    const char* caption;
};
const Listed kListed[] = {
    // the member page, the member list and tree, the reminder and goods pages
    {"MemberPage", "输入会员卡号："},
    {"MemberPage", "会员查询："},
    {"MemberPage", "备注信息："},
    {"MemberListPage", "输入会员卡号或姓名："},
    {"MemberTreePage", "会员卡号："},
    {"ReminderPage", "输入会员卡号或姓名："},
    {"GoodsPage", "商品名称："},
    // the member editor, with its tab "详细信息"
    {"ThyxxForm", "会员卡号："},
    {"ThyxxForm", "会员姓名："},
    {"ThyxxForm", "会员密码："},
    {"ThyxxForm", "确认密码："},
    {"ThyxxForm", "会员折扣："},
    {"ThyxxForm", "会员积分："},
    {"ThyxxForm", "备    注："},
    {"ThyxxForm", "单位职业："},
    {"ThyxxForm", "移动电话："},
    {"ThyxxForm", "固定电话："},
    {"ThyxxForm", "电子邮件："},
    {"ThyxxForm", "证件号码："},
    {"ThyxxForm", "联系地址："},
    {"ThyxxForm", "其它信息："},
    // the advanced query's ten text boxes
    {"TgjcxForm", "会员卡号"},
    {"TgjcxForm", "会员姓名"},
    {"TgjcxForm", "会员积分"},
    {"TgjcxForm", "联系电话"},
    {"TgjcxForm", "联系地址"},
    {"TgjcxForm", "其它信息"},
    {"TgjcxForm", "证件类型"},
    {"TgjcxForm", "证件号码"},
    {"TgjcxForm", "单位职业"},
    {"TgjcxForm", "电子邮件"},
    {"TczkdjForm", "会员卡编号："},
    {"TczkdjForm", "会员卡级别："},
    {"TyhfsForm", "编    号："},
    {"TyhfsForm", "优惠名称："},
    {"TzjhyxfForm", "请输入商品编码或名称："},
    {"TzjhyxfForm", "消费备注："},
    {"TxzxfspForm", "商品编号或名称："},
    {"TgzdForm", "会员姓名："},
    {"TgzdForm", "联系电话："},
    {"TgzdForm", "地    址："},
    {"TgzdForm", "备    注："},
    {"ThythForm", "请输入商品编码或名称："},
    {"ThythForm", "消费备注："},
    {"TxfcsForm", "备注："},
    {"TdhspForm", "商品编号："},
    {"TdhspForm", "商品名称："},
    {"TsplbForm", "类别编号："},
    {"TsplbForm", "类别名称："},
    {"TspszForm", "商品编号："},
    {"TspszForm", "商品名称："},
    {"TspszForm", "单    位："},
    {"TspszForm", "规格型号："},
    {"TspjthForm", "备注："},
    {"TygszForm", "员工姓名："},
    {"TygszForm", "所任职务："},
    {"TygszForm", "联系电话："},
    {"TygszForm", "联系地址："},
    {"TygszForm", "备    注："},
    {"TdqtxszForm", "备    注："},
    {"TtxnrForm", "请输入会员卡号或姓名："},
    {"TtxnrForm", "提醒内容："},
    {"TtxnrForm", "联系结果："},
    // the SMS window, with the phone number list and the message text
    {"TfsdxForm", "用户帐号："},
    {"TfsdxForm", "用户密码："},
    {"TfsdxForm", "设置签名："},
    {"TfsdxForm", "请输入会员卡号或姓名："},
    {"TfsdxForm", "输入要发送的手机号码"},
    {"TfsdxForm", "发送内容"},
    // the statistics: four card boxes and a goods box; two goods boxes each
    {"ThyxftjForm", "会员卡号："},
    {"ThyxftjForm", "商品名称："},
    {"TkcsptjForm", "商品名称："},
    {"TspxftjForm", "商品名称："},
    {"TgzrysingleForm", "操作人员："},
    {"TuserinfoForm", "公司名称："},
    {"TuserinfoForm", "公司电话："},
    {"TuserinfoForm", "电子邮箱："},
    {"TuserinfoForm", "公司网址："},
    {"TuserinfoForm", "公司地址："},
};

const char* const kNameProperty = "mryInputMethod";

bool isTextField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

bool listed(const QWidget* field, const QString& caption) {
    for (const QObject* o = field; o; o = o->parent()) {
        const QLatin1String cls(o->metaObject()->className());
        for (const Listed& l : kListed)
            if (cls == QLatin1String(l.scope) && caption == QString::fromUtf8(l.caption)) return true;
    }
    return false;
}

// Switches when a field with a name takes or loses the focus.
class FieldSwitcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return false;
        auto* field = static_cast<QWidget*>(o);
        InputMethodSwitch change(inputMethods());
        if (e->type() == QEvent::FocusOut) {
            change.focusOut(inputMethodOf(field));
            return false;
        }
        const QString key = change.focusIn(inputMethodOf(field));
        if (key.isEmpty()) return false;
        // The framework switches the input context that had the focus last;
        // the field's may reach it only after this call (a window's first
        // focus creates it), so the switch is checked again shortly after.
        QPointer<QWidget> guard(field);
        for (const int ms : {150, 600})
            QTimer::singleShot(ms, field, [guard, key] {
                if (!guard || !guard->hasFocus()) return;
                if (inputMethods().current() != key) inputMethods().activate(key);
            });
        return false;
    }
};

QPointer<FieldSwitcher> switcher;

}  // namespace

void applyInputMethod(const QString& name) {
    if (!switcher) switcher = new FieldSwitcher(qApp);
    QHash<const QWidget*, QString> captions;
    const QWidgetList all = QApplication::allWidgets();
    for (QWidget* w : all)
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) captions.insert(label->buddy(), label->text());
    for (QWidget* w : all) {
        if (!isTextField(w)) continue;
        if (!listed(w, captions.value(w)) && !listed(w, w->accessibleName())) continue;
        w->setProperty(kNameProperty, name.trimmed());
        w->installEventFilter(switcher);
    }
}

QList<QWidget*> inputMethodFields() {
    QList<QWidget*> fields;
    for (QWidget* w : QApplication::allWidgets())
        if (w->property(kNameProperty).isValid()) fields.append(w);
    return fields;
}

QString inputMethodOf(const QWidget* field) { return field->property(kNameProperty).toString(); }

}  // namespace shell
