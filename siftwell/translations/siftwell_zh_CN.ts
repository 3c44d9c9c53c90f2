<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Siftwell</name>
    <message>
        <source> 秒</source>
        <translation> 秒</translation>
    </message>
    <message>
        <source>%1 – %2
全部弹幕 %3 条，当前结果 %4 条</source>
        <translation>%1 – %2
全部弹幕 %3 条，当前结果 %4 条</translation>
    </message>
    <message>
        <source>&amp;Add to Toolbar</source>
        <translation>添加到工具栏(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Buttons of the toolbar</source>
        <translation>工具栏上的按钮(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>新建(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Reset...</source>
        <translation>重置(&amp;R)...</translation>
    </message>
    <message>
        <source>&amp;Toolbars</source>
        <translation>工具栏(&amp;T)</translation>
    </message>
    <message>
        <source>A comment file to open.</source>
        <translation>要打开的弹幕文件。</translation>
    </message>
    <message>
        <source>A filter for bullet comments</source>
        <translation>弹幕筛选程序</translation>
    </message>
    <message>
        <source>ASS Subtitles (*.ass);;All Files (*)</source>
        <translation>ASS 字幕 (*.ass);;所有文件 (*)</translation>
    </message>
    <message>
        <source>About Siftwell</source>
        <translation>关于 Siftwell</translation>
    </message>
    <message>
        <source>Add &amp;Separator</source>
        <translation>添加分隔符(&amp;S)</translation>
    </message>
    <message>
        <source>All Commands</source>
        <translation>所有命令</translation>
    </message>
    <message>
        <source>All ten user toolbars exist; delete one first.</source>
        <translation>十个自定义工具栏都已存在，请先删除一个。</translation>
    </message>
    <message>
        <source>Bar heights by the logarithms of the counts, so single comments show
Logarithmic Scale</source>
        <translation>柱高按条数的对数，单条弹幕也看得见
对数刻度</translation>
    </message>
    <message>
        <source>Bar heights by the square roots of the counts, so quiet stretches show
Square Root Scale</source>
        <translation>柱高按条数的平方根，弹幕少的时段也看得见
平方根刻度</translation>
    </message>
    <message>
        <source>Bar heights in proportion to the counts
Linear Scale</source>
        <translation>柱高与条数成正比
线性刻度</translation>
    </message>
    <message>
        <source>C&amp;ommands</source>
        <translation>命令(&amp;O)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Command %1</source>
        <translation>命令 %1</translation>
    </message>
    <message>
        <source>Custom %1</source>
        <translation>自定义 %1</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>De&amp;fault Image</source>
        <translation>默认图像(&amp;F)</translation>
    </message>
    <message>
        <source>Delete the toolbar '%1' with its buttons?</source>
        <translation>删除工具栏“%1”及其按钮吗？</translation>
    </message>
    <message>
        <source>Image %1</source>
        <translation>图像 %1</translation>
    </message>
    <message>
        <source>Lists, filters, ticks, shifts and saves bullet comment files.</source>
        <translation>列出、筛选、勾选、时间偏移并保存弹幕文件。</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>上移(&amp;U)</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>下移(&amp;W)</translation>
    </message>
    <message>
        <source>New Toolbar</source>
        <translation>新建工具栏</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>None: the current folder holds no readable UserImages.bmp.</source>
        <translation>无：当前文件夹中没有可读的 UserImages.bmp。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Opens: site, Niconico, compact</source>
        <translation>可打开：站点格式、Niconico、紧凑格式</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp);;All Files (*)</source>
        <translation>图片 (*.png *.jpg *.jpeg *.bmp);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Print the comment library's trace lines.</source>
        <translation>输出弹幕库的跟踪行。</translation>
    </message>
    <message>
        <source>Printing is not available
Print</source>
        <translation>不提供打印
打印</translation>
    </message>
    <message>
        <source>Put the toolbar '%1' back to its original buttons?</source>
        <translation>把工具栏“%1”恢复为原来的按钮吗？</translation>
    </message>
    <message>
        <source>Questions and reports:</source>
        <translation>问题与反馈：</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>最近的文件</translation>
    </message>
    <message>
        <source>Remo&amp;ve</source>
        <translation>移除(&amp;V)</translation>
    </message>
    <message>
        <source>Rena&amp;me...</source>
        <translation>重命名(&amp;M)...</translation>
    </message>
    <message>
        <source>Rename Toolbar</source>
        <translation>重命名工具栏</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Saves: site, compact</source>
        <translation>可保存：站点格式、紧凑格式</translation>
    </message>
    <message>
        <source>Siftwell 也可以直接导出 ASS 字幕</source>
        <translation>Siftwell 也可以直接导出 ASS 字幕</translation>
    </message>
    <message>
        <source>Siftwell, Version 1.0</source>
        <translation>Siftwell 1.0 版</translation>
    </message>
    <message>
        <source>The language changes when Siftwell starts again.</source>
        <translation>界面语言将在 Siftwell 下次启动时更改。</translation>
    </message>
    <message>
        <source>The toolbar keeps its name: a name cannot be empty.</source>
        <translation>工具栏名称不变：名称不能为空。</translation>
    </message>
    <message>
        <source>The toolbar was not created: all ten user toolbars exist already. Delete one first.</source>
        <translation>未建立工具栏：十个自定义工具栏都已存在。请先删除一个。</translation>
    </message>
    <message>
        <source>The toolbar was not created: it needs a name.</source>
        <translation>未建立工具栏：需要一个名称。</translation>
    </message>
    <message>
        <source>Toolbar name:</source>
        <translation>工具栏名称：</translation>
    </message>
    <message>
        <source>Untitled[*] - %1</source>
        <translation>无标题[*] - %1</translation>
    </message>
    <message>
        <source>Use Ima&amp;ge</source>
        <translation>使用图像(&amp;G)</translation>
    </message>
    <message>
        <source>User &amp;images (UserImages.bmp)</source>
        <translation>用户图像(&amp;I) (UserImages.bmp)</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>see README</source>
        <translation>见 README</translation>
    </message>
    <message>
        <source>――― Separator ―――</source>
        <translation>――― 分隔符 ―――</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>不保存</translation>
    </message>
    <message>
        <source>中字号</source>
        <translation>中字号</translation>
    </message>
    <message>
        <source>中字字距</source>
        <translation>中字字距</translation>
    </message>
    <message>
        <source>中字行距</source>
        <translation>中字行距</translation>
    </message>
    <message>
        <source>以 UTF-8 输出</source>
        <translation>以 UTF-8 输出</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>修改完成后的弹幕可以由&lt;br&gt;&lt;a href=&quot;%1&quot;&gt;Fetchlore&lt;/a&gt;&lt;br&gt;转换为本地可播放的字幕文件</source>
        <translation>修改完成后的弹幕可以由&lt;br&gt;&lt;a href=&quot;%1&quot;&gt;Fetchlore&lt;/a&gt;&lt;br&gt;转换为本地可播放的字幕文件</translation>
    </message>
    <message>
        <source>停止读取文件，保留原来打开的文件（Esc）</source>
        <translation>停止读取文件，保留原来打开的文件（Esc）</translation>
    </message>
    <message>
        <source>共 %1 条 · 显示 %2 条 · 已勾选 %3 条</source>
        <translation>共 %1 条 · 显示 %2 条 · 已勾选 %3 条</translation>
    </message>
    <message>
        <source>内容不包含</source>
        <translation>内容不包含</translation>
    </message>
    <message>
        <source>内容包含</source>
        <translation>内容包含</translation>
    </message>
    <message>
        <source>去掉行末半角空格</source>
        <translation>去掉行末半角空格</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>固定弹幕显示时间（秒）</source>
        <translation>固定弹幕显示时间（秒）</translation>
    </message>
    <message>
        <source>大字号</source>
        <translation>大字号</translation>
    </message>
    <message>
        <source>大字字距</source>
        <translation>大字字距</translation>
    </message>
    <message>
        <source>大字行距</source>
        <translation>大字行距</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>字幕字号</source>
        <translation>字幕字号</translation>
    </message>
    <message>
        <source>字幕显示时间早于</source>
        <translation>字幕显示时间早于</translation>
    </message>
    <message>
        <source>字幕显示时间晚于</source>
        <translation>字幕显示时间晚于</translation>
    </message>
    <message>
        <source>字幕显示模式为</source>
        <translation>字幕显示模式为</translation>
    </message>
    <message>
        <source>字幕模式</source>
        <translation>字幕模式</translation>
    </message>
    <message>
        <source>字幕转换设置</source>
        <translation>字幕转换设置</translation>
    </message>
    <message>
        <source>字幕颜色</source>
        <translation>字幕颜色</translation>
    </message>
    <message>
        <source>字幕颜色为</source>
        <translation>字幕颜色为</translation>
    </message>
    <message>
        <source>对数(&amp;G)</source>
        <translation>对数(&amp;G)</translation>
    </message>
    <message>
        <source>导出字幕</source>
        <translation>导出字幕</translation>
    </message>
    <message>
        <source>小字号</source>
        <translation>小字号</translation>
    </message>
    <message>
        <source>小字字距</source>
        <translation>小字字距</translation>
    </message>
    <message>
        <source>小字行距</source>
        <translation>小字行距</translation>
    </message>
    <message>
        <source>已导出字幕“%1”：放置 %2 条，没有空位而丢掉 %3 条，略去 %4 条</source>
        <translation>已导出字幕“%1”：放置 %2 条，没有空位而丢掉 %3 条，略去 %4 条</translation>
    </message>
    <message>
        <source>平方根(&amp;Q)</source>
        <translation>平方根(&amp;Q)</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>无法保存配置文件“%1”：写入时出错，原有文件未被改动</source>
        <translation>无法保存配置文件“%1”：写入时出错，原有文件未被改动</translation>
    </message>
    <message>
        <source>无法保存配置文件“%1”：建立文件夹“%2”时出错</source>
        <translation>无法保存配置文件“%1”：建立文件夹“%2”时出错</translation>
    </message>
    <message>
        <source>无法读取图片“%1”：不是能读的图片文件，改用深色背景</source>
        <translation>无法读取图片“%1”：不是能读的图片文件，改用深色背景</translation>
    </message>
    <message>
        <source>无法读取配置文件“%1”：不是 CurrentConfig.cfg 那样的 XML 配置文件（版本须为 1.41），改用默认设置</source>
        <translation>无法读取配置文件“%1”：不是 CurrentConfig.cfg 那样的 XML 配置文件（版本须为 1.41），改用默认设置</translation>
    </message>
    <message>
        <source>时间轴</source>
        <translation>时间轴</translation>
    </message>
    <message>
        <source>时间轴刻度(&amp;S)</source>
        <translation>时间轴刻度(&amp;S)</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>每段播放时间的弹幕数：全部与当前结果。左右键选择时段，Shift 加左右键选择范围，回车跳到该时段的第一条结果或把结果限定在范围内。</source>
        <translation>每段播放时间的弹幕数：全部与当前结果。左右键选择时段，Shift 加左右键选择范围，回车跳到该时段的第一条结果或把结果限定在范围内。</translation>
    </message>
    <message>
        <source>滚动弹幕显示时间（秒）</source>
        <translation>滚动弹幕显示时间（秒）</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>线性(&amp;L)</source>
        <translation>线性(&amp;L)</translation>
    </message>
    <message>
        <source>背景图…</source>
        <translation>背景图…</translation>
    </message>
    <message>
        <source>视频宽度</source>
        <translation>视频宽度</translation>
    </message>
    <message>
        <source>视频高度</source>
        <translation>视频高度</translation>
    </message>
    <message>
        <source>评论时间</source>
        <translation>评论时间</translation>
    </message>
    <message>
        <source>请输入小数或整数，正数表示将字幕时间向后延迟，比如3秒表示原来在第N秒显示的字幕现在将在第N+3秒显示，相对地，负数表示提前</source>
        <translation>请输入小数或整数，正数表示将字幕时间向后延迟，比如3秒表示原来在第N秒显示的字幕现在将在第N+3秒显示，相对地，负数表示提前</translation>
    </message>
    <message>
        <source>请输入时间偏移量</source>
        <translation>请输入时间偏移量</translation>
    </message>
    <message>
        <source>请输入时间偏移量：</source>
        <translation>请输入时间偏移量：</translation>
    </message>
    <message>
        <source>起始宽度比例</source>
        <translation>起始宽度比例</translation>
    </message>
    <message>
        <source>转换底部弹幕</source>
        <translation>转换底部弹幕</translation>
    </message>
    <message>
        <source>转换滚动弹幕</source>
        <translation>转换滚动弹幕</translation>
    </message>
    <message>
        <source>转换顶部弹幕</source>
        <translation>转换顶部弹幕</translation>
    </message>
    <message>
        <source>选择背景图</source>
        <translation>选择背景图</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>预览时间</source>
        <translation>预览时间</translation>
    </message>
    <message>
        <source>预览时间（秒）</source>
        <translation>预览时间（秒）</translation>
    </message>
    <message>
        <source>预览画面</source>
        <translation>预览画面</translation>
    </message>
    <message>
        <source>&amp;About Siftwell...</source>
        <translation>关于 Siftwell(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Application Look</source>
        <translation>应用程序外观(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Aqua Style</source>
        <translation>浅绿色样式(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Blue Style</source>
        <translation>蓝色样式(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Caption Bar</source>
        <translation>标题栏(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>复制(&amp;C)	Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Follow System</source>
        <translation>跟随系统(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;New	Ctrl+N</source>
        <translation>新建(&amp;N)	Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>打开(&amp;O)...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>粘贴(&amp;P)	Ctrl+V</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>预览(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>保存(&amp;S)	Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Silver Style</source>
        <translation>银色样式(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>状态栏(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Timeline</source>
        <translation>时间轴(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Toolbars and Docking Windows</source>
        <translation>工具栏和停靠窗口(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>工具(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>撤消(&amp;U)	Ctrl+Z</translation>
    </message>
    <message>
        <source>合并重复弹幕(&amp;M)...</source>
        <translation>合并重复弹幕(&amp;M)...</translation>
    </message>
    <message>
        <source>应用规则文件(&amp;L)...</source>
        <translation>应用规则文件(&amp;L)...</translation>
    </message>
    <message>
        <source>保存查询为规则文件(&amp;R)...</source>
        <translation>保存查询为规则文件(&amp;R)...</translation>
    </message>
    <message>
        <source>Keep one of the comments repeated within a few seconds
Merge Repeated Comments</source>
        <translation>只保留几秒内重复的弹幕中的一条
合并重复弹幕</translation>
    </message>
    <message>
        <source>Run the rules of a rule file as queries
Apply Rule File</source>
        <translation>把规则文件里的规则作为查询依次应用
应用规则文件</translation>
    </message>
    <message>
        <source>Save the current query chain as a rule file
Save Query as Rules</source>
        <translation>把当前的查询条件保存为规则文件
保存查询为规则文件</translation>
    </message>
    <message>
        <source>不分大小写和全角半角（ｗ、Ｗ、W 都算 w）</source>
        <translation>不分大小写和全角半角（ｗ、Ｗ、W 都算 w）</translation>
    </message>
    <message>
        <source>合并重复弹幕</source>
        <translation>合并重复弹幕</translation>
    </message>
    <message>
        <source>相同内容的弹幕在这么多秒之内只留第一条；可以撤销。</source>
        <translation>相同内容的弹幕在这么多秒之内只留第一条；可以撤销。</translation>
    </message>
    <message>
        <source>时间范围：</source>
        <translation>时间范围：</translation>
    </message>
    <message>
        <source>&amp;Tick</source>
        <translation>勾选(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Untick</source>
        <translation>取消勾选(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Filter on This Text</source>
        <translation>按此文字筛选(&amp;F)</translation>
    </message>
    <message>
        <source>Tick the selected comments
Tick</source>
        <translation>勾选选中的弹幕
勾选</translation>
    </message>
    <message>
        <source>Untick the selected comments
Untick</source>
        <translation>取消勾选选中的弹幕
取消勾选</translation>
    </message>
    <message>
        <source>Show only the comments that contain the text of this one
Filter on This Text</source>
        <translation>只显示包含这条弹幕文字的弹幕
按此文字筛选</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Y</source>
        <translation>重做(&amp;R)	Ctrl+Y</translation>
    </message>
    <message>
        <source>&amp;Find	Ctrl+F</source>
        <translation>查找(&amp;F)	Ctrl+F</translation>
    </message>
    <message>
        <source>Sort &amp;By</source>
        <translation>排序方式(&amp;B)</translation>
    </message>
    <message>
        <source>Type a query value
Find</source>
        <translation>输入查询值
查找</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Windows XP</source>
        <translation>&amp;Windows XP</translation>
    </message>
    <message>
        <source>B&amp;lack Style</source>
        <translation>黑色样式(&amp;L)</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>大写</translation>
    </message>
    <message>
        <source>Continue Query</source>
        <translation>继续查询</translation>
    </message>
    <message>
        <source>Continue query in last results</source>
        <translation>在上次的结果中继续查询</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>复制选定内容并放到剪贴板上
复制</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>创建新文档
新建</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>剪切(&amp;T)	Ctrl+X</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>自定义...</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>剪切选定内容并放到剪贴板上
剪切</translation>
    </message>
    <message>
        <source>Display items by using large icons.
Large Icons</source>
        <translation>用大图标显示项目。
大图标</translation>
    </message>
    <message>
        <source>Display items by using small icons.
Small Icons</source>
        <translation>用小图标显示项目。
小图标</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>显示程序信息、版本号和版权
关于</translation>
    </message>
    <message>
        <source>Displays detailed information about each item in the window.
Details</source>
        <translation>显示窗口中每一项的详细信息。
详细信息</translation>
    </message>
    <message>
        <source>Displays items in a list.
List</source>
        <translation>以列表显示项目。
列表</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Edit the settings of the subtitle conversion
Conversion Settings</source>
        <translation>编辑字幕转换的设置
字幕转换设置</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Here is an informational message for the user.</source>
        <translation>这里是给用户的提示信息。</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>重要</translation>
    </message>
    <message>
        <source>Input query value</source>
        <translation>输入查询值</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>插入剪贴板内容
粘贴</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>New Query</source>
        <translation>新查询</translation>
    </message>
    <message>
        <source>Office &amp;XP</source>
        <translation>Office &amp;XP</translation>
    </message>
    <message>
        <source>Office 200&amp;3</source>
        <translation>Office 200&amp;3</translation>
    </message>
    <message>
        <source>Office 200&amp;7</source>
        <translation>Office 200&amp;7</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>打开现有文档
打开</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>打开此文档</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>查询</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>退出应用程序；提示保存文档
退出</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>重做上次撤消的操作
重做</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>滚动</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>另存为(&amp;A)...</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>保存活动文档
保存</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>用新名称保存活动文档
另存为</translation>
    </message>
    <message>
        <source>Select Query Condition</source>
        <translation>选择查询条件</translation>
    </message>
    <message>
        <source>Select query condition</source>
        <translation>选择查询条件</translation>
    </message>
    <message>
        <source>Select/DeSelect</source>
        <translation>勾选/取消勾选</translation>
    </message>
    <message>
        <source>Select/Deselect</source>
        <translation>勾选/取消勾选</translation>
    </message>
    <message>
        <source>Shift Subs in time</source>
        <translation>移动弹幕的时间</translation>
    </message>
    <message>
        <source>ShiftSubs</source>
        <translation>时间偏移</translation>
    </message>
    <message>
        <source>Show Siftwell in Chinese from the next start
中文</source>
        <translation>下次启动时以中文显示 Siftwell
中文</translation>
    </message>
    <message>
        <source>Show Siftwell in English from the next start
English</source>
        <translation>下次启动时以英文显示 Siftwell
English</translation>
    </message>
    <message>
        <source>Show Siftwell in the language of the system from the next start
Follow System</source>
        <translation>下次启动时以系统的语言显示 Siftwell
跟随系统</translation>
    </message>
    <message>
        <source>Show or hide the caption bar
Toggle Caption Bar</source>
        <translation>显示或隐藏标题栏
切换标题栏</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle Status Bar</source>
        <translation>显示或隐藏状态栏
切换状态栏</translation>
    </message>
    <message>
        <source>Show or hide the subtitle preview
Preview</source>
        <translation>显示或隐藏字幕预览
预览</translation>
    </message>
    <message>
        <source>Show or hide the timeline
Toggle Timeline</source>
        <translation>显示或隐藏时间轴
切换时间轴</translation>
    </message>
    <message>
        <source>Siftwell</source>
        <translation>Siftwell</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>切换回上一个窗格
上一窗格</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>切换到下一个窗格
下一窗格</translation>
    </message>
    <message>
        <source>This is a caption bar where a message can be presented to the user.</source>
        <translation>这是可以向用户显示消息的标题栏。</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>撤消上一个操作
撤消</translation>
    </message>
    <message>
        <source>View All Subs</source>
        <translation>查看全部弹幕</translation>
    </message>
    <message>
        <source>Visual Studio.NET 200&amp;5</source>
        <translation>Visual Studio.NET 200&amp;5</translation>
    </message>
    <message>
        <source>Windows &amp;2000</source>
        <translation>Windows &amp;2000</translation>
    </message>
    <message>
        <source>Write the ticked comments as an ASS subtitle file
Export Subtitles</source>
        <translation>把勾选的弹幕写成 ASS 字幕文件
导出字幕</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>字幕转换设置(&amp;C)...</source>
        <translation>字幕转换设置(&amp;C)...</translation>
    </message>
    <message>
        <source>导出字幕(&amp;E)...</source>
        <translation>导出字幕(&amp;E)...</translation>
    </message>
    <message>
        <source>Siftwell

Siftwell
Siftwell Files (*.xml)
.xml
Siftwell.Document
Siftwell.Document</source>
        <translation>Siftwell

Siftwell
Siftwell 文件 (*.xml)
.xml
Siftwell.Document
Siftwell.Document</translation>
    </message>
    <message>
        <source>匹配正则</source>
        <translation>匹配正则</translation>
    </message>
    <message>
        <source>不匹配正则</source>
        <translation>不匹配正则</translation>
    </message>
    <message>
        <source>字数多于</source>
        <translation>字数多于</translation>
    </message>
    <message>
        <source>没有符合条件的弹幕</source>
        <translation>没有符合条件的弹幕</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>排序方式</translation>
    </message>
    <message>
        <source>&amp;Sort By</source>
        <translation>排序方式(&amp;S)</translation>
    </message>
    <message>
        <source>Tick</source>
        <translation>勾选</translation>
    </message>
    <message>
        <source>Untick</source>
        <translation>取消勾选</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Filter on This Text</source>
        <translation>按此内容筛选</translation>
    </message>
    <message>
        <source>配置文件“%1”中的值超出范围，改用默认值：%2</source>
        <translation>配置文件“%1”中的值超出范围，改用默认值：%2</translation>
    </message>
    <message>
        <source>无法保存设置文件“%1”</source>
        <translation>无法保存设置文件“%1”</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>间距</source>
        <translation>间距</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>范围：%1</source>
        <translation>范围：%1</translation>
    </message>
    <message>
        <source>用视频的尺寸（%1x%2）</source>
        <translation>用视频的尺寸（%1x%2）</translation>
    </message>
    <message>
        <source>按宽度取 16:9 的高度</source>
        <translation>按宽度取 16:9 的高度</translation>
    </message>
    <message>
        <source>恢复默认值</source>
        <translation>恢复默认值</translation>
    </message>
    <message>
        <source>；</source>
        <translation>；</translation>
    </message>
    <message>
        <source>与视频一起播放(&amp;P)…</source>
        <translation>与视频一起播放(&amp;P)…</translation>
    </message>
    <message>
        <source>播放器跟随选中的弹幕(&amp;F)</source>
        <translation>播放器跟随选中的弹幕(&amp;F)</translation>
    </message>
    <message>
        <source>Play a video in mpv with the ticked comments as its subtitles
Play with Video</source>
        <translation>在 mpv 中播放视频，把勾选的弹幕作为它的字幕
与视频一起播放</translation>
    </message>
    <message>
        <source>Seek the player to the comment of the selected row
Player Follows Selection</source>
        <translation>让播放器跳到选中行的弹幕
播放器跟随选中的弹幕</translation>
    </message>
    <message>
        <source>找不到播放器 mpv，无法与视频一起播放。请先安装它，例如在 Debian 和 Ubuntu 上：sudo apt install mpv</source>
        <translation>找不到播放器 mpv，无法与视频一起播放。请先安装它，例如在 Debian 和 Ubuntu 上：sudo apt install mpv</translation>
    </message>
    <message>
        <source>Videos (%1)</source>
        <translation>视频 (%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>无法启动播放器 mpv：%1</source>
        <translation>无法启动播放器 mpv：%1</translation>
    </message>
    <message>
        <source>弹幕</source>
        <translation>弹幕</translation>
    </message>
    <message>
        <source>保存显示的弹幕为(&amp;W)...</source>
        <translation>保存显示的弹幕为(&amp;W)...</translation>
    </message>
    <message>
        <source>Save exactly the comments shown, ticked or not, under a new name
Save Shown As</source>
        <translation>以新的名字保存列表显示的全部弹幕，不论是否勾选
保存显示的弹幕为</translation>
    </message>
    <message>
        <source>只保留显示的弹幕(&amp;K)</source>
        <translation>只保留显示的弹幕(&amp;K)</translation>
    </message>
    <message>
        <source>Tick the comments shown and untick all others
Keep Only the Shown Comments</source>
        <translation>勾选列表显示的弹幕，取消勾选其他所有弹幕
只保留显示的弹幕</translation>
    </message>
    <message>
        <source>停在 0 秒</source>
        <translation>停在 0 秒</translation>
    </message>
    <message>
        <source>保留负数</source>
        <translation>保留负数</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>丢弃</translation>
    </message>
    <message>
        <source>下次再说</source>
        <translation>下次再说</translation>
    </message>
    <message>
        <source>Siftwell 上次在 %1 被结束时，有未保存的修改：
%2（%3 条弹幕，其中 %4 条未勾选）

要恢复这些修改吗？</source>
        <translation>Siftwell 上次在 %1 被结束时，有未保存的修改：
%2（%3 条弹幕，其中 %4 条未勾选）

要恢复这些修改吗？</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>恢复未保存的修改</source>
        <translation>恢复未保存的修改</translation>
    </message>
    <message>
        <source>无法恢复“%1”里保存的修改：文件不完整或读不出来。</source>
        <translation>无法恢复“%1”里保存的修改：文件不完整或读不出来。</translation>
    </message>
    <message>
        <source>siftwell: 无法把未保存的修改写到“%1”</source>
        <translation>siftwell: 无法把未保存的修改写到“%1”</translation>
    </message>
    <message>
        <source>siftwell: 未保存的修改已存到“%1”，下次启动时可以恢复</source>
        <translation>siftwell: 未保存的修改已存到“%1”，下次启动时可以恢复</translation>
    </message>
</context>
</TS>
